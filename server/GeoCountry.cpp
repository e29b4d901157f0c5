#include "server/GeoCountry.h"

#include <GeoIP.h>

namespace server {

GeoCountry::GeoCountry(const std::string& folder) {
    _v4 = GeoIP_open((folder + "/GeoIP.dat").c_str(), GEOIP_MEMORY_CACHE | GEOIP_SILENCE);
    _v6 = GeoIP_open((folder + "/GeoIPv6.dat").c_str(), GEOIP_MEMORY_CACHE | GEOIP_SILENCE);
}

GeoCountry::~GeoCountry() {
    if (_v4) GeoIP_delete(static_cast<GeoIP*>(_v4));
    if (_v6) GeoIP_delete(static_cast<GeoIP*>(_v6));
}

std::string GeoCountry::CountryOf(const std::string& address) {
    std::lock_guard lock(_mutex);
    const bool v6 = address.find(':') != std::string::npos;
    GeoIP* db = static_cast<GeoIP*>(v6 ? _v6 : _v4);
    if (!db) return "";
    const char* code =
        v6 ? GeoIP_country_code_by_addr_v6(db, address.c_str()) : GeoIP_country_code_by_addr(db, address.c_str());
    if (!code) return "";
    std::string result = code;
    // The databases' placeholders for "somewhere" are no country.
    if (result.size() != 2 || result == "--" || result == "A1" || result == "A2" || result == "O1" || result == "AP" ||
        result == "EU")
        return "";
    return result;
}

}  // namespace server
