// A German-style number format for tests that check a text stays the same whatever the user's locale:
// while a CommaDecimalLocale lives, the global C++ locale writes numbers with a comma for the decimal
// point and dots for grouping, and the C locale is "de_DE.UTF-8" when that is installed. Both are put
// back when it goes.
//
//   std::optional<CommaDecimalLocale> _locale;   // a fixture's member
//   void SetUp() override { _locale.emplace(); }
//   void TearDown() override { _locale.reset(); }
#pragma once

#include <clocale>
#include <locale>
#include <string>

class CommaDecimalLocale {
public:
    CommaDecimalLocale() {
        _saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
        const char* c = std::setlocale(LC_ALL, nullptr);
        _savedC = c ? c : "C";
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    ~CommaDecimalLocale() {
        std::locale::global(_saved);
        std::setlocale(LC_ALL, _savedC.c_str());
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

private:
    /// Comma for the decimal point, dots for grouping by threes.
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };

    std::locale _saved;
    std::string _savedC;
};
