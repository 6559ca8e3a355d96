package quorvel.jnitest;

import com.easyndk.classes.AndroidNDKHelper;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/** Drives the native bridge from a real JVM and checks both directions. Exit code 0 = passed. */
public final class BridgeDriver {
    static {
        System.loadLibrary("quorvel_bridge_jni");
    }

    static native String createScreen();
    static native void destroyScreen();
    static native void buy(int pack);
    static native void report(int action, byte[] infoUtf8);
    static native int[] buyResults();
    static native String lastAnswer();
    static native String lastAnswerName();
    static native String roundTrip(String text);
    static native byte[] utf8Of(String text);

    private static int failures = 0;

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures++;
    }

    /** The one message received since the last call must be exactly this text, byte for byte. */
    private static String expectOne(String what, String expected) {
        List<String> got = AndroidNDKHelper.takeReceived();
        boolean one = got.size() == 1;
        String text = one ? got.get(0) : String.valueOf(got);
        boolean same = one && Arrays.equals(text.getBytes(StandardCharsets.UTF_8),
                                            expected.getBytes(StandardCharsets.UTF_8));
        check(same, what + "\n       got      " + text + "\n       expected " + expected);
        return text;
    }

    private static String member(String json, String key) {
        Matcher m = Pattern.compile("\"" + key + "\":\"([^\"]*)\"").matcher(json);
        return m.find() ? m.group(1) : "";
    }

    private static String buyAnswer(String group, int resultCode, int sku) {
        return "{\"to_group\":\"" + group + "\",\"calling_method_name\":\"BuyCallBack\","
            + "\"calling_method_params\":{\"buyCallBack\":{\"resultCode\":" + resultCode + ",\"sku\":" + sku + "}}}";
    }

    public static void main(String[] args) {
        String group = createScreen();
        check(group.equals("group_1"), "the first screen's group is group_1 (" + group + ")");

        report(10, "ignored".getBytes(StandardCharsets.UTF_8));
        expectOne("an advertising event",
            "{\"calling_method_name\":\"userActions\",\"calling_method_params\":"
            + "{\"eventcode\":\"GoogleJia\",\"to_group\":\"AdsNormalGroup\"}}");

        report(41, "\u4E2D\u6587\uD83D\uDE00".getBytes(StandardCharsets.UTF_8));
        expectOne("non-ASCII info arrives escaped",
            "{\"calling_method_name\":\"userActions\",\"calling_method_params\":"
            + "{\"eventcode\":\"useitem\",\"info\":\"\\u4E2D\\u6587\\uD83D\\uDE00\",\"to_group\":\"group_1\"}}");

        report(38, new byte[0]);
        check(AndroidNDKHelper.takeReceived().isEmpty(), "an unmapped action sends nothing");

        buy(2);
        String request = expectOne("the purchase request",
            "{\"calling_method_name\":\"userActions\",\"calling_method_params\":"
            + "{\"eventcode\":\"buyGoods\",\"info\":\"2\",\"to_be_called\":\"BuyCallBack\",\"to_group\":\"group_1\"}}");

        // Answer as the store would, to the group and the callback the request named.
        AndroidNDKHelper.CPPNativeCallHandler(buyAnswer(member(request, "to_group"), 1, 2));
        check(Arrays.equals(buyResults(), new int[] {2, 1}), "the answer reached getBuyResult(2, 1): "
            + Arrays.toString(buyResults()));

        AndroidNDKHelper.CPPNativeCallHandler(buyAnswer("group_99", 1, 3));
        AndroidNDKHelper.CPPNativeCallHandler("{");
        check(buyResults().length == 2, "answers for no screen, and broken text, reach nobody");

        // Texts with an emoji (a surrogate pair in Java), CJK and a NUL, both ways, byte for byte.
        String hard = "A\u0000\uD83D\uDE00\u4E2D\u6587\u00E9";
        byte[] hardUtf8 = hard.getBytes(StandardCharsets.UTF_8);
        check(Arrays.equals(utf8Of(hard), hardUtf8), "a Java string reaches the game as standard UTF-8: "
            + Arrays.toString(utf8Of(hard)));
        check(roundTrip(hard).equals(hard), "and comes back as the same Java string");
        String answer = "{\"to_group\":\"" + group + "\",\"calling_method_name\":\"FbUserCallBack\","
            + "\"calling_method_params\":{\"name\":\"B\\u0000\uD83D\uDE00\u4E2D\u6587\"}}";
        AndroidNDKHelper.CPPNativeCallHandler(answer);
        check(answer.equals(lastAnswer()), "an answer with an emoji, CJK and an escaped NUL reaches its callback whole: "
            + lastAnswer());
        check("B\u0000\uD83D\uDE00\u4E2D\u6587".equals(lastAnswerName()), "its name, NUL included, reads back exactly");
        report(41, hardUtf8);
        expectOne("an outgoing info with a NUL, an emoji and CJK",
            "{\"calling_method_name\":\"userActions\",\"calling_method_params\":"
            + "{\"eventcode\":\"useitem\",\"info\":\"A\\u0000\\uD83D\\uDE00\\u4E2D\\u6587\\u00E9\",\"to_group\":\"group_1\"}}");

        destroyScreen();
        AndroidNDKHelper.CPPNativeCallHandler(buyAnswer(group, 1, 4));
        check(buyResults().length == 2, "an answer after the screen closed is dropped");
        check(AndroidNDKHelper.takeReceived().isEmpty(), "nothing else was sent");

        System.out.println(failures == 0 ? "BridgeJvm: passed" : "BridgeJvm: " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
