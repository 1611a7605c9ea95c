#pragma once

namespace Tessel::Audio::Plugin::MakerWebPages {

// The maker's web addresses, the one place that names them. The pages take
// the bare query key "plugin", which the site answers with the plug-in's
// pages.
constexpr const char* kSite = "https://quorvane.example";
constexpr const char* kUpdatePage = "https://quorvane.example/?plugin";
constexpr const char* kSkinsPage = "https://quorvane.example/Skins/?plugin";
// Where the XML parser's licence is published.
constexpr const char* kParserLicence = "https://www.apache.org/licenses/LICENSE-2.0";

} // namespace Tessel::Audio::Plugin::MakerWebPages
