// GeoCountry: the country of an IP address, from Debian's GeoIP country databases
// (geoip-database: GeoIP.dat for IPv4, GeoIPv6.dat for IPv6). Loopback, private and
// unknown addresses have no country: the "/json/" answer is then empty and the game
// falls back to its language table.
#pragma once

#include <mutex>
#include <string>

namespace server {

/// Folder of Debian's GeoIP databases.
constexpr const char* DEFAULT_GEOIP_DIR = "/usr/share/GeoIP";

class GeoCountry {
public:
    /// Opens the databases in `folder`; a missing one only means no answers for its kind.
    explicit GeoCountry(const std::string& folder = DEFAULT_GEOIP_DIR);
    ~GeoCountry();
    GeoCountry(const GeoCountry&) = delete;
    GeoCountry& operator=(const GeoCountry&) = delete;

    /// The upper-case two-letter code of `address`, or "" when it has none.
    std::string CountryOf(const std::string& address);
    /// True when at least one database is open.
    bool Ready() const { return _v4 || _v6; }

private:
    std::mutex _mutex;
    void* _v4 = nullptr;
    void* _v6 = nullptr;
};

}  // namespace server
