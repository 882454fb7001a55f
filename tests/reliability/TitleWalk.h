#pragma once
// The player in this process walking a whole title: every page shown and painted, every object
// on it clicked at its centre, with the virtual clock moving between clicks. Under the test
// build's sanitizers a crash, a hang or a report fails the test that walks.
#include <string>
#include <vector>

struct WalkReport {
    int Pages = 0;                     // pages shown
    int Clicks = 0;                    // objects clicked
    std::vector<std::string> Messages; // message boxes, UTF-8
};

// Walks the title in dir. A title with more pages than maxPages has the first and the last of
// them walked and a spread of those between.
WalkReport WalkTitle(const std::string& dir, int maxPages = 40);
