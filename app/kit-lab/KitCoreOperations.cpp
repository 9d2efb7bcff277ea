// The core kit's rows of the lab's operation table.
#include "app/kit-lab/KitOperations.h"
#include "kit/sdk/ZBSDKManager.h"

namespace kitlab {

namespace {

using Kind = KitArg::Kind;
// Used only inside the rows' lambdas, so the table can be built without touching the kit.
kit::ZBSDKManager& Kit() { return *kit::ZBSDKManager::Instance(); }

// Cast to the kit's enum without a check, so the numbers must match it; these start at 1, the app
// types below at 0.
const std::vector<std::pair<std::string, int>> kSensitiveTypes = {{"NickName", 1}, {"Chat", 2}, {"Global", 3}};
const std::vector<std::pair<std::string, int>> kSensitiveAppTypes = {{"app", 0}, {"wx_app", 1}};

}  // namespace

// Each lambda reads c.args in the order its row lists them, so the two must change together. Calls
// with no result return null.
std::vector<KitOperation> KitOperations::CoreOperations() {
    return {
        {"OpenPrivacy", {}, [](KitCall&) -> nlohmann::json {
             Kit().OpenPrivacy();
             return nullptr;
         }},
        {"GetFingerPrint", {}, [](KitCall&) -> nlohmann::json { return Kit().GetFingerPrint(); }},
        {"ShowToast", {{"message", Kind::Text, {}}}, [](KitCall& c) -> nlohmann::json {
             Kit().ShowToast(c.args[0].get<std::string>());
             return nullptr;
         }},
        {"Shake", {{"kind", Kind::Int, {}}, {"intensity", Kind::Float, {}}}, [](KitCall& c) -> nlohmann::json {
             // A whole number in the script is fine for the intensity: get<float>() reads 1 as
             // 1.0.
             Kit().Shake(c.args[0].get<int>(), c.args[1].get<float>());
             return nullptr;
         }},
        {"Review", {}, [](KitCall&) -> nlohmann::json {
             Kit().Review();
             return nullptr;
         }},
        {"ReqNotificationPermission", {}, [](KitCall&) -> nlohmann::json {
             Kit().ReqNotificationPermission();
             return nullptr;
         }},
        {"ShowRewardLoadingView", {{"seconds", Kind::Int, {}}}, [](KitCall& c) -> nlohmann::json {
             Kit().ShowRewardLoadingView(c.args[0].get<int>());
             return nullptr;
         }},
        {"HideRewardLoadingView", {}, [](KitCall&) -> nlohmann::json {
             Kit().HideRewardLoadingView();
             return nullptr;
         }},
        {"CheckSensitiveWords",
         {{"text", Kind::Text, {}}, {"type", Kind::Enum, kSensitiveTypes}, {"appType", Kind::Enum, kSensitiveAppTypes}},
         [](KitCall& c) -> nlohmann::json {
             // The facade wants the callback third and the app type last, so args[2] is passed
             // after it. The outcome arrives through the callback as a bool and a text, which is
             // why the row's own value is null.
             Kit().CheckSensitiveWords(c.args[0].get<std::string>(),
                                       static_cast<kit::ZBSensitive::SensitiveType>(c.args[1].get<int>()),
                                       c.Callback<bool, const std::string&>(),
                                       static_cast<kit::ZBSensitive::SensitiveAppType>(c.args[2].get<int>()));
             return nullptr;
         }},
    };
}

}  // namespace kitlab
