#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

// The window test programs draw with the project's faces alone (tests/support/TestFonts.h), so that
// a picture a test compares is the same on every machine: the families there are DejaVu's, Lato's
// and OpenSymbol's only, whatever other faces the machine has; a letter none of them has (a CJK one,
// which a machine's fallback face would otherwise draw) is found in no face, and a family the
// machine may lack is drawn in one of them.
TEST(ProjectFaces, OnlyTheProjectsFacesAreDrawnWith) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("FONTCONFIG_FILE")) << "the test program set no font configuration";
    if (!qEnvironmentVariable("FONTCONFIG_FILE").contains(QStringLiteral("/tessera-fonts-")))
        GTEST_SKIP() << "the caller's own FONTCONFIG_FILE is kept: " << qgetenv("FONTCONFIG_FILE").toStdString();
    const auto projects = [](const QString& family) {
        return family.startsWith(QStringLiteral("DejaVu")) || family.startsWith(QStringLiteral("Lato")) ||
               family == QStringLiteral("OpenSymbol");
    };
    const QStringList families = QFontDatabase::families();
    ASSERT_TRUE(families.contains(QStringLiteral("DejaVu Sans"))) << families.join(", ").toStdString();
    EXPECT_TRUE(families.contains(QStringLiteral("DejaVu Serif")));
    EXPECT_TRUE(families.contains(QStringLiteral("Lato")));
    // Every family the program may name, Qt's generic ones ("Sans Serif", "Monospace") among them,
    // is drawn in one of the project's faces.
    for (const QString& family : families) {
        const QFontInfo drawn{QFont(family, 10)};
        EXPECT_TRUE(projects(drawn.family())) << family.toStdString() << " drawn in " << drawn.family().toStdString();
    }
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        << QFontDatabase::families(QFontDatabase::SimplifiedChinese).join(", ").toStdString();
    for (const char* asked : {"Arial", "Times New Roman", "Droid Sans Fallback", "Noto Sans CJK SC"}) {
        const QFontInfo drawn{QFont(QString::fromLatin1(asked), 10)};
        EXPECT_TRUE(projects(drawn.family())) << asked << " drawn in " << drawn.family().toStdString();
    }
}
