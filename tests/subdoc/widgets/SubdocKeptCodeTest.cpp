#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include "subdoc/widgets/SubdocWindowFixture.h"

#include "subdoc/SubdocDescription.h"

namespace {

using SubdocKeptCode = SubdocWindowFixture;

// A stored code that the program's classifier lacks (a newer list of the registry) opens as it
// stands, the status bar names it, and OK writes it back unchanged.
TEST_F(SubdocKeptCode, UnknownCodeIsShownNamedAndSavedBack) {
    const int stored = env.элемент("КРЗаказчикXML");
    env.план().setValue(stored, "<Encumbrance><Type>999</Type><Name>сервитут проезда</Name></Encumbrance>");
    auto w = openWindow("Encumbrance", "Обременение");
    ОписаниеПоддокумента& d = *w->описание();
    const int type = d.НомерЗакладки("Encumbrance/Type");
    ASSERT_GE(type, 0);
    auto* combo = qobject_cast<QComboBox*>(w->Элемент(type, 0));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "999");
    EXPECT_EQ(w->statusBar()->currentMessage(), "Кода \"999\" (поле \"" + d.ЗаклНадпись(type) +
                                                    "\") нет в классификаторе программы: значение оставлено как есть.");
    if (const QString dir = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR"); !dir.isEmpty()) {
        EXPECT_TRUE(w->grab().save(dir + "/subdoc-kept-code.png"));
    }

    // The user changes another field and presses OK.
    w->документ().setValue(d.НомерЗакладки("Encumbrance/Name"), "сервитут прохода");
    QPushButton* ok = nullptr;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == "OK")
            ok = b;
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    const QString xml = env.план().value(stored);
    EXPECT_TRUE(xml.contains("<Type>999</Type>")) << (xml + protocols.join('\n') + prompts.texts().join('\n')).toStdString();
    EXPECT_TRUE(xml.contains("сервитут прохода")) << xml.toStdString();
}

}  // namespace
