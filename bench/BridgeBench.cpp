// The bridge: one incoming answer from the Java side parsed and dispatched to the screen
// registered for it (a purchase granted, and a sign-in state).
#include <benchmark/benchmark.h>

#include <string>

#include "BenchEnvironment.h"
#include "bridge/NDKNativeEntry.h"
#include "engine/java/JavaStandIn.h"
#include "engine/java/JavaString.h"
#include "social/QuorvelUtil.h"

namespace {

struct AnswerScreen : QuorvelUtil {};

const char* const kAnswers[] = {
    R"({"to_group":"group_1","calling_method_name":"BuyCallBack","calling_method_params":{"buyCallBack":{"resultCode":1,"sku":2}}})",
    R"({"to_group":"group_1","calling_method_name":"FbStatusCallBack","calling_method_params":{"callBack":{"mState":1}}})",
};

void BM_BridgeAnswer(benchmark::State& state) {
    bench::BenchEnvironment env;
    AnswerScreen screen;
    JNIEnv* jni = engine::JavaStandIn::instance().env();
    jstring json = engine::JavaString::fromUtf8(jni, kAnswers[state.range(0)]);
    for (auto _ : state) Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(jni, nullptr, json);
    jni->DeleteLocalRef(json);
}
BENCHMARK(BM_BridgeAnswer)->ArgName("answer")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
