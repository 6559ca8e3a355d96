package com.easyndk.classes;

import java.util.ArrayList;
import java.util.List;

/** The app's side of the native bridge, reduced to what the bridge test needs. */
public final class AndroidNDKHelper {
    private static final List<String> received = new ArrayList<>();

    private AndroidNDKHelper() {}

    /** Called by the native module with each outgoing message. */
    public static void RecieveCppMessage(String json) {
        received.add(json);
    }

    /** Implemented by the native module: delivers an answer. */
    public static native void CPPNativeCallHandler(String json);

    /** The messages received since the last call, oldest first. */
    public static List<String> takeReceived() {
        List<String> out = new ArrayList<>(received);
        received.clear();
        return out;
    }
}
