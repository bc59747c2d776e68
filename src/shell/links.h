// Where the title's community buttons lead. Change them here and nowhere else.
#pragma once

namespace glorp::links {

inline constexpr const char* kCommunityInvite = "https://community.glorp.example/invite";
inline constexpr const char* kWiki = "https://wiki.glorp.example/";

}  // namespace glorp::links
