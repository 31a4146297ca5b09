// The locale list as an asset kind, so the asset checker can load "Localization/locales".
#include "engine/assets/registry.h"
#include "engine/loc/localization.h"

namespace engine {

namespace {

std::shared_ptr<const LocaleList> LoadLocaleList(AssetLoadContext& ctx) {
    nlohmann::json doc = ctx.ReadJson("locales");
    bool failed = false;
    std::string faultPath;
    std::string faultDetail;
    auto list = std::make_shared<LocaleList>(
        LocaleList::FromJson(doc, [&](const std::string& path, const std::string& detail) {
            if (failed) return;
            failed = true;
            faultPath = path;
            faultDetail = detail;
        }));
    if (failed) ctx.Fail(faultPath, faultDetail);
    return list;
}

}  // namespace

RECOIL_ASSET_KIND(LocaleList, "locales", &LoadLocaleList);

}  // namespace engine
