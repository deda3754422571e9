/*
 * Table tests for is_rfc3339_date_time, which takes a text and answers yes or no; a failing row
 * prints its text and the loop goes on to the next.
 */
#include "updater/rfc3339.h"

#include <gtest/gtest.h>

namespace talvora::updater {
namespace {

TEST(Rfc3339, AcceptsDateTimesWithZoneAndOptionalFraction) {
  // A lower-case t and z or a space between date and time also pass. 2000 is a leap year because
  // it divides by 400, and second 60 is allowed for a leap second.
  for (const char* text : {"2025-11-03T14:05:00Z", "2025-11-03t14:05:00z", "2025-11-03 14:05:00Z",
                           "2025-11-03T14:05:00.123456789Z", "2025-11-03T14:05:00-03:00", "2025-11-03T14:05:00+14:00",
                           "2024-02-29T00:00:00Z", "2000-02-29T00:00:00Z", "2016-12-31T23:59:60Z"}) {
    EXPECT_TRUE(is_rfc3339_date_time(text)) << text;
  }
}

TEST(Rfc3339, RejectsMalformedOrOutOfRangeValues) {
  // Several rows sit just past a limit: 1900 divides by 100 but not by 400, so it has no 29
  // February, and second 61 fails where 60 passes. An offset needs its colon, and a trailing space
  // is enough to reject the text.
  for (const char* text : {"",
                           "2025-11-03",
                           "2025-11-03T14:05Z",
                           "2025-11-03T14:05:00",
                           "03/11/2025 14:05",
                           "2025-13-01T00:00:00Z",
                           "2025-00-01T00:00:00Z",
                           "2025-04-31T00:00:00Z",
                           "2023-02-29T00:00:00Z",
                           "1900-02-29T00:00:00Z",
                           "2025-11-03T24:00:00Z",
                           "2025-11-03T14:60:00Z",
                           "2025-11-03T14:05:61Z",
                           "2025-11-03T14:05:00.Z",
                           "2025-11-03T14:05:00+0300",
                           "2025-11-03T14:05:00+24:00",
                           "2025-11-03T14:05:00Z ",
                           "25-11-03T14:05:00Z",
                           "2025-11-03X14:05:00Z",
                           "not a date"}) {
    EXPECT_FALSE(is_rfc3339_date_time(text)) << text;
  }
}

}  // namespace
}  // namespace talvora::updater
