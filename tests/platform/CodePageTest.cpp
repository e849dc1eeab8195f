/*
 * Checks the conversion of text to and from Windows-1251 and KOI8-R, where a character the page
 * lacks must make encoding fail instead of being replaced. The expected bytes are computed from
 * the order of letters in each page, and every byte value is taken through decoding and back. The
 * separate table encoder, which writes into the caller's buffer, is held to the results of the
 * general one.
 */
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "support/QtPrinters.h"

namespace {

// Gives 64 letters in Unicode order, capitals first, then "Ё" and "ё", which lie outside that
// range. The tests rely on these places: 0 to 63, 64 and 65.
QString allCyrillicLetters() {
    QString letters;
    for (char16_t c = u'А'; c <= u'я'; ++c)
        letters += QChar(c);
    return letters + QStringLiteral("Ёё");
}

}  // namespace

TEST(CodePage, EveryCyrillicLetterAndNumeroSignRoundTripInWindows1251) {
    QString text = allCyrillicLetters() + QStringLiteral("№");
    auto bytes = CodePage::encode(text);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(bytes->size(), text.size());  // one byte per character
    // Windows-1251 keeps the Unicode order here: "А" is 0xC0, "а" at index 32 is 0xE0 and "я" is
    // 0xFF.
    for (qsizetype i = 0; i < 64; ++i)
        EXPECT_EQ(uchar(bytes->at(i)), 0xC0 + i) << "letter " << i;
    EXPECT_EQ(uchar(bytes->at(64)), 0xA8);  // Ё
    EXPECT_EQ(uchar(bytes->at(65)), 0xB8);  // ё
    EXPECT_EQ(uchar(bytes->at(66)), 0xB9);  // №
    EXPECT_EQ(CodePage::decode(*bytes), text);
}

TEST(CodePage, EveryCyrillicLetterRoundTripsInKoi8R) {
    // KOI8-R orders the letters phonetically: lower case from 0xC0, upper case from 0xE0.
    const QString order = QStringLiteral("юабцдефгхийклмнопярстужвьызшэщчъ");
    QString text = allCyrillicLetters();
    auto bytes = CodePage::encode(text, CodePageId::Koi8R);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(bytes->size(), text.size());
    for (qsizetype i = 0; i < 64; ++i) {
        QChar letter = text[i];
        // For "А" the lower-case "а" is at place 1 of the order, so the byte is 0xE0 + 1 = 0xE1.
        int expected = (letter.isUpper() ? 0xE0 : 0xC0) + order.indexOf(letter.toLower());
        EXPECT_EQ(uchar(bytes->at(i)), expected) << "letter " << i;
    }
    EXPECT_EQ(uchar(bytes->at(64)), 0xB3);  // Ё
    EXPECT_EQ(uchar(bytes->at(65)), 0xA3);  // ё
    EXPECT_EQ(CodePage::decode(*bytes, CodePageId::Koi8R), text);
}

TEST(CodePage, EveryByteDecodesAndEncodesBackInBothCodePages) {
    for (CodePageId page : {CodePageId::Windows1251, CodePageId::Koi8R}) {
        SCOPED_TRACE(CodePage::name(page).toStdString());
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QString text = CodePage::decode(all, page);
        // One character for each byte, control codes included; a byte dropped or merged could not
        // be restored below.
        EXPECT_EQ(text.size(), 256);
        EXPECT_EQ(CodePage::encode(text, page), std::optional<QByteArray>(all));
    }
}

TEST(CodePage, ACharacterOutsideTheCodePageIsAnErrorNeverAQuestionMark) {
    struct Case {
        QString text;
        CodePageId page;
        QString expectedError;
    };
    // Positions in the message count from 1: "Участок " takes eight characters, so the emoji is at
    // 9.
    const Case cases[] = {
        {QStringLiteral("Участок 😀"), CodePageId::Windows1251,
         QStringLiteral("Символ «😀» (позиция 9) нельзя записать в кодировке Windows-1251.")},
        {QStringLiteral("Дом №5"), CodePageId::Koi8R,
         QStringLiteral("Символ «№» (позиция 5) нельзя записать в кодировке KOI8-R.")},
        {QStringLiteral("漢"), CodePageId::Windows1251,
         QStringLiteral("Символ «漢» (позиция 1) нельзя записать в кодировке Windows-1251.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString error;
        EXPECT_EQ(CodePage::encode(c.text, c.page, &error), std::nullopt);
        EXPECT_EQ(error, c.expectedError);
        EXPECT_FALSE(CodePage::canEncode(c.text, c.page));
    }
    // The same text that KOI8-R refuses passes here, as the default page, Windows-1251, has "№".
    EXPECT_TRUE(CodePage::canEncode(QStringLiteral("Дом №5")));
}

// The table encoder gives for every character of the Basic Multilingual Plane exactly what the
// system's converter gives, and refuses what the converter refuses; quotes are doubled on request.
TEST(CodePage, TheTableEncoderAgreesWithTheConverterOnEveryCharacter) {
    // The counter is wider than 16 bits, since a char16_t would wrap to 0 after 0xFFFF and the
    // loop would not end.
    for (char32_t code = 0; code < 0x10000; ++code) {
        const char16_t c = static_cast<char16_t>(code);
        const QStringView one(&c, 1);
        const std::optional<QByteArray> expected = CodePage::encode(one);
        char out[2];
        // Gives the end of the written bytes, or null on refusal; the length comes from the
        // pointers, not from a terminator.
        const char* end = CodePage::encodeWindows1251(one, out);
        ASSERT_EQ(end != nullptr, expected.has_value()) << "U+" << std::hex << static_cast<unsigned>(code);
        if (end) {
            ASSERT_EQ(QByteArray(out, end - out), *expected) << "U+" << std::hex << static_cast<unsigned>(code);
        }
    }
    const QString text = QStringLiteral("\"План\" № 1, «ООО»");
    // Room for the worst case, a text of quotes only, each written twice.
    QByteArray out(2 * text.size(), '\0');
    const char* end = CodePage::encodeWindows1251(text, out.data(), true);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(QByteArray(out.constData(), end - out.constData()), *CodePage::encode(QString(text).replace("\"", "\"\"")));
    // A surrogate pair has no place in the code page.
    EXPECT_EQ(CodePage::encodeWindows1251(QStringLiteral("а😀"), out.data()), nullptr);
}
