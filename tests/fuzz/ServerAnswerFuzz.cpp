// Backend answers: any body gives a record or a failure with its reason, never
// a crash. The first byte picks the form: odd, the rest is the body as it
// arrives (hex text); even, the rest is the plain answer, enciphered first, so
// the record reader past the cipher is walked too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kit/core/ZBConvertUtils.h"
#include "kit/core/ZBXXTEA.h"
#include "kit/server/ZBServer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string key = kit::ZBServerSettings::DefaultCipherKey;
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) body = kit::ZBConvertUtils::BytesToHexString(kit::ZBXXTEA::Encrypt(body, key), data[0] & 2);

    std::string error;
    kit::ZBServer::Response<nlohmann::json> record;
    const bool read = kit::ZBServer::DecodeAnswer(body, key, &record, &error);
    if (read != error.empty()) std::abort();  // a failure always says why, a success never
    kit::ZBServer::Response<kit::ZBServer::SensitiveDataInfo> sensitive;
    error.clear();
    if (kit::ZBServer::DecodeAnswer(body, key, &sensitive, &error) && !read) std::abort();
    return 0;
}
