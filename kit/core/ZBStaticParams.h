#pragma once
#include <string>

namespace kit {

/// Values the kit reads from its configuration files. Main thread only.
class ZBStaticParams {
public:
    /// Address of the privacy page; empty until a configuration sets it.
    static inline std::string PrivacyUrl;
};

}  // namespace kit
