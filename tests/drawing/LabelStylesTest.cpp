/*
 * Checks how the styles of three kinds of label are read from named settings fields. FakeFields
 * supplies texts and check marks by key, the reader turns them into an array with one style per
 * kind, and the tests compare single members or whole styles. The last test also loads the styles
 * into the shared state behind СтилиПодписей(), which stays filled after it.
 */
#include <gtest/gtest.h>

#include <map>

#include "drawing/LabelStyles.h"
#include "support/QtPrinters.h"

namespace {

// A key missing from its map gives nullopt, while a key with an empty text gives an empty string.
// The reader tells the two apart: a missing colour field yields 0, an empty one -1.
class FakeFields : public ПоляНастроекПодписей {
public:
    std::map<QString, QString> texts;
    std::map<QString, bool> checks;
    std::optional<QString> текст(const QString& key) const override {
        const auto it = texts.find(key);
        return it == texts.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    std::optional<bool> отмечено(const QString& key) const override {
        const auto it = checks.find(key);
        return it == checks.end() ? std::nullopt : std::optional<bool>(it->second);
    }
};

}  // namespace

// Each of the six members is checked once, two for each kind of label.
TEST(LabelStyles, TheEighteenFieldKeys) {
    const auto& fields = ПоляСтилейПодписей();
    EXPECT_EQ(fields[ПодписиТочек].шрифт, "МПШрифтТочек");
    EXPECT_EQ(fields[ПодписиТочек].подчеркивание, "МППодчТочек");
    EXPECT_EQ(fields[ПодписиУчастков].размер, "МПРазмерУч");
    EXPECT_EQ(fields[ПодписиУчастков].жирный, "МПЖирныйУч");
    EXPECT_EQ(fields[ПодписиДлин].курсив, "МПКурсивДл");
    EXPECT_EQ(fields[ПодписиДлин].цвет, "МПЦветДл");
}

TEST(LabelStyles, SizesFromTheirTexts) {
    const struct {
        const char* text;
        float size;
    } cases[] = {{"", 0}, {"12", 12}, {"12,5", 12.5f}, {"12.5", 12.5f}, {"-5", 0}, {"абв", 0}, {" 9 ", 9}};
    // Comma and point both separate decimals and outer spaces are ignored; empty, negative or
    // non-numeric text gives 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FakeFields fields;
        fields.texts["МПРазмерТочек"] = QString::fromUtf8(c.text);
        EXPECT_FLOAT_EQ(ПрочитатьСтилиПодписей(fields)[ПодписиТочек].размер, c.size);
    }
}

TEST(LabelStyles, ColoursAndTheirUnsetValue) {
    const struct {
        const char* text;
        int colour;
    } cases[] = {{"", -1}, {"  ", -1}, {"0", 0}, {"255", 255}, {"16777215", 16777215}, {"красный", 0}};
    // Blank text means -1, but text that is no number gives 0, the same as a real "0".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FakeFields fields;
        fields.texts["МПЦветДл"] = QString::fromUtf8(c.text);
        EXPECT_EQ(ПрочитатьСтилиПодписей(fields)[ПодписиДлин].цвет, c.colour);
    }
}

TEST(LabelStyles, AllFieldsOfAllKinds) {
    FakeFields fields;
    fields.texts = {{"МПШрифтТочек", "Times New Roman"}, {"МПРазмерТочек", "10"}, {"МПЦветТочек", "255"},
                    {"МПШрифтУч", ""},                   {"МПРазмерУч", ""},      {"МПЦветУч", ""}};
    fields.checks = {{"МПЖирныйТочек", true}, {"МПКурсивТочек", false}, {"МППодчТочек", true},
                     {"МПЖирныйУч", false},   {"МПКурсивУч", true},     {"МППодчУч", false}};
    const std::array<СтильПодписи, 3> styles = ПрочитатьСтилиПодписей(fields);
    // The first of the three flags is italic, the only one false here and the only one true in the
    // next style.
    EXPECT_EQ(styles[0], (СтильПодписи{"Times New Roman", 10, false, true, true, 255}));
    EXPECT_EQ(styles[1], (СтильПодписи{"", 0, true, false, false, -1}));
    // The line-length fields are missing from this description: their reset values stay.
    EXPECT_EQ(styles[2], СтильПодписи());
    EXPECT_EQ(styles[2].цвет, 0);

    ПараметрыСимволов(fields);
    EXPECT_EQ(СтилиПодписей(), styles);
    // Loading again must replace the stored styles, not add to them.
    ПараметрыСимволов(fields);
    EXPECT_EQ(СтилиПодписей(), styles);
}
