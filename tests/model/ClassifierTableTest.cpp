#include <gtest/gtest.h>

#include "model/ClassifierTable.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/DescriptionText.h"
#include "support/QtPrinters.h"

namespace {

// A few classifiers in the description-text form, with the traps of the real ones: a text
// with a leading blank, a classifier whose codes occur twice in two runs far apart, and a
// code that differs from its text only by letter case.
const char* const kClassifiers =
    "# review comment at a record boundary\n"
    "dVersion'02'Версия 02''\n"
    "dVersion'03'Версия 03''\n"
    "dVersion'05'Версия 05''\n"
    "dVersion'08'Версия 08''\n"
    "dRegionsRF'01'Адыгея Респ''\n"
    "dRegionsRF'77'Москва''\n"
    "sSex'M'Мужской''\n"
    "sSex'F'Женский''\n"
    "dDelivery'4'ссылки на электронный документ посредством электронной почты''\n"
    "dDelivery'5' электронного документа посредством отправки XML-документа с использованием вэб-сервисов''\n"
    "dCategories'003002000000'Земли населенных пунктов''\n"
    "dCategories'003001000000'Земли сельскохозяйственного назначения''\n"
    "\n"
    "dRegionsRF'01'Республика Адыгея (Адыгея)''\n"
    "dRegionsRF'77'Москва''\n"
    " dPadded ' 1 'С пробелами'1'\n";

class Classifiers : public ::testing::Test {
protected:
    void SetUp() override {
        const ТекстОписания text = РазобратьТекстОписания(QString::fromUtf8(kClassifiers), 4);
        ASSERT_TRUE(text.замечания.isEmpty()) << text.замечания.join(u'\n').toStdString();
        m_set = НаборСправочников::изЭлементов(text.элементы);
    }
    НаборСправочников m_set;
};

TEST_F(Classifiers, EntriesKeepTheirOrder) {
    ASSERT_EQ(m_set.size(), 15);
    EXPECT_EQ(m_set.СпрИмя().at(0), "dVersion");
    EXPECT_EQ(m_set.СпрКод().at(9), "5");
    EXPECT_EQ(m_set.СпрТекст().at(9).left(1), " ");
    EXPECT_EQ(m_set.СпрДополнение().at(14), "1");
    EXPECT_EQ(m_set.ЗаписиКлассификатора("dRegionsRF"), (QVector<int>{4, 5, 12, 13}));
    EXPECT_TRUE(m_set.ЗаписиКлассификатора("нет").isEmpty());
}

TEST_F(Classifiers, CodeToText) {
    struct Case {
        const char* code;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"05", "dVersion", "Версия 05"},
        {" 05 ", " dVersion ", "Версия 05"},       // blanks around code and name
        {"05", "dversion", ""},                    // names compare with letter case
        {"06", "dVersion", ""},                    // no such entry
        {"01", "dRegionsRF", "Адыгея Респ"},       // the first run wins
        {"m", "sSex", ""},                         // codes compare with letter case
        {"M", "sSex", "Мужской"},
        {"5", "dDelivery", " электронного документа посредством отправки XML-документа с использованием "
                           "вэб-сервисов"},       // the text as stored, leading blank included
        {"1", "dPadded", "С пробелами"},          // stored name and code with blanks around
        {"05", "НетТакого", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_set.НайтиВКлассификатореТекст(QString::fromUtf8(c.code), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.text))
            << c.code << " " << c.name;
}

TEST_F(Classifiers, TextToCodeInTheFourForms) {
    struct Case {
        const char* text;
        const char* name;
        const char* code;
    };
    const Case cases[] = {
        {"Версия 05", "dVersion", "05"},
        {"версия 05", "dVersion", "05"},
        {"05", "dVersion", "05"},
        {"05 - Версия 05", "dVersion", "05"},
        {"ВЕРСИЯ 05 (05)", "dVersion", "05"},
        {"  Версия 05 (05)  ", "dVersion", "05"},
        {"Версия 05 ( 05)", "dVersion", ""},            // blanks inside stay as they are
        {"m", "sSex", "M"},                              // the code form, the code as stored
        {"женский", "sSex", "F"},
        {"Адыгея Респ", "dRegionsRF", "01"},
        {"Республика Адыгея (Адыгея)", "dRegionsRF", "01"},  // the second run
        {"земли населенных пунктов (003002000000)", "dCategories", "003002000000"},
        {"003001000000 - земли сельскохозяйственного назначения", "dCategories", "003001000000"},
        {"электронного документа посредством отправки XML-документа с использованием вэб-сервисов", "dDelivery",
         "5"},
        {" электронного документа посредством отправки XML-документа с использованием вэб-сервисов", "dDelivery",
         "5"},
        {"Мужской", "dVersion", ""},                    // a text of another classifier
        {"", "dVersion", ""},
        {"с пробелами", "dPadded", " 1 "},
        {"1 - С пробелами", "dPadded", " 1 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_set.НайтиВКлассификаторе(QString::fromUtf8(c.text), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.code))
            << c.text << " " << c.name;
}

TEST_F(Classifiers, CurrentSetAnswersTheProgramWideLookups) {
    УстановитьТекущиеСправочники(НаборСправочников());
    EXPECT_EQ(НайтиВКлассификатореТекст("05", "dVersion"), "");
    EXPECT_EQ(НайтиВКлассификаторе("Версия 05", "dVersion"), "");
    УстановитьТекущиеСправочники(m_set);
    EXPECT_EQ(НайтиВКлассификатореТекст("05", "dVersion"), "Версия 05");
    EXPECT_EQ(НайтиВКлассификаторе("Версия 05 (05)", "dVersion"), "05");
    EXPECT_EQ(ТекущиеСправочники(), m_set);

    // The stored sets are copied, never shared: making one current leaves the other intact.
    УстановитьСправочникиПолные(m_set);
    УстановитьСправочникиКраткие(НаборСправочников());
    СделатьТекущимиСправочники(true);
    EXPECT_EQ(НайтиВКлассификатореТекст("05", "dVersion"), "");
    СделатьТекущимиСправочники(false);
    EXPECT_EQ(НайтиВКлассификатореТекст("08", "dVersion"), "Версия 08");
    EXPECT_EQ(СправочникиПолные(), m_set);
}

TEST(ClassifierFiles, LoadWhenPresentAndKeepOneEntryPerLine) {
    for (const char* name : {"classifiers_full.txt", "classifiers_small.txt", "help_1.txt", "help_2.txt"}) {
        const ТекстОписания text = ПрочитатьТекстОписания(ПутьТекстаОписания(QString::fromUtf8(name)), 4);
        EXPECT_TRUE(text.замечания.isEmpty()) << name << ": " << text.замечания.join(u'\n').toStdString();
    }
}

}  // namespace
