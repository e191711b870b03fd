// web_links.h: the web pages the menus open; opened through the device service, never a shell.
#pragma once

#include <string_view>

namespace menus::links {

inline constexpr std::string_view StorePage = "https://play.google.com/store/apps/details?id=com.squadstrike.game";
inline constexpr std::string_view DeveloperPage = "https://play.google.com/store/apps/developer?id=Squad+Strike+Studio";
inline constexpr std::string_view PrivacyPolicy = "https://squadstrike.example.com/privacy-policy";

}  // namespace menus::links
