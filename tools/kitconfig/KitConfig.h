#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

/// kitconfig: the publisher's tool for the kit's configuration files.
///
///   kitconfig encipher --bundle-id ID --kind app|kit FILE.properties --out DIR
///   kitconfig decipher --bundle-id ID --kind app|kit FILE
///   kitconfig verify --bundle-id ID DIR
///   kitconfig xxtea encrypt|decrypt --key TEXT [--hex]
///
/// Returns the exit code: 0 done, 1 failed (a message on `err`), 2 bad usage.
int RunKitConfig(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace tools
