#pragma once

// Texts of one number each, with "." and with ",", and the text a column of two decimals holds
// for each, whichever way the text came in (typed, pasted, imported, computed, exported): the
// number's 15-digit form rounded half away from zero. "465143.4549999999" is how other programs
// write 465143.455 held in binary.

#include <QString>

#include <vector>

struct DecimalReading {
    QString text;
    QString stored;
};

inline std::vector<DecimalReading> decimalReadings() {
    const std::vector<DecimalReading> withPoint = {
        {"465143.4549999999", "465143.46"}, {"465143.455", "465143.46"}, {"6543215.0049999999999999999", "6543215.01"},
        {"0.125", "0.13"},                  {"0.135", "0.14"},           {"2.675", "2.68"},
        {"-0.005", "-0.01"},
    };
    std::vector<DecimalReading> all = withPoint;
    for (const DecimalReading& r : withPoint)
        all.push_back({QString(r.text).replace(u'.', u','), r.stored});
    return all;
}
