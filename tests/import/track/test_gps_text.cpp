/*
 * Pins down the caption gpsText makes of a position and height: the order, the hemisphere letters,
 * the rounding and the greatest width.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "import/track/GpsText.h"

using ralvio::Import::gpsText;

TEST(GpsText, longitudeLatitudeAndHeightInTheCaptionsOrder) {
    struct Case {
        double longitude, latitude, altitude;
        const char* text;
    };
    // Zero counts as east and north, a height that rounds to zero carries no minus sign, and a NaN
    // height drops the whole Alt part.
    const Case cases[] = {
        {12.34567, 45.6789, 123.4, "E 12.34567  N 45.67890  Alt 123"},
        {-3.5, -33.25, 12.0, "W 3.50000  S 33.25000  Alt 12"},
        {0.0, 0.0, 0.0, "E 0.00000  N 0.00000  Alt 0"},
        {23.8, 61.5, 122.5, "E 23.80000  N 61.50000  Alt 122"},  // halves to even
        {23.8, 61.5, 123.5, "E 23.80000  N 61.50000  Alt 124"},
        {23.8, 61.5, -0.4, "E 23.80000  N 61.50000  Alt 0"},
        {23.8, 61.5, -28.6, "E 23.80000  N 61.50000  Alt -29"},
        {23.8, 61.5, std::nan(""), "E 23.80000  N 61.50000"},  // the log had no heights
    };
    for (const Case& c : cases) EXPECT_EQ(gpsText(c.longitude, c.latitude, c.altitude), c.text);
}

TEST(GpsText, fitsTheRecordsFortyCharactersAtTheExtremes) {
    // Both angles round up to their limits and the height is cut to seven digits, which makes 37
    // characters.
    const std::string widest = gpsText(-179.999999, -89.999999, -1e12);
    EXPECT_EQ(widest, "W 180.00000  S 90.00000  Alt -9999999");
    EXPECT_LE(widest.size(), 40u);
}
