#pragma once

#include <string>
#include <string_view>

namespace Loomkit::Utils::Parse {

class URLUtils {
public:
    // The value of `variable` in a link or query text ("…?utm_source=mail&x=1" gives "mail" for
    // "utm_source"), trimmed of white space. The name must begin a parameter, so "id" does not match
    // inside "userid=". When the variable does not occur, the error "[Utils.Parse] An error has
    // occured: …" is logged and the result is empty.
    static std::string GetQueryValue(std::string_view data, std::string_view variable);
};

} // namespace Loomkit::Utils::Parse
