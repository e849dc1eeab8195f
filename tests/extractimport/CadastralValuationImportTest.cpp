// The import of a cadastral valuation file: the refusals of drawing sections and of sections
// outside the import (their texts with the no-break space), parcels into text sections
// without the coordinate options, the parts of a formed part, no source-document row.

#include "Extract2015Fixture.h"

#include "extractimport/generations/OlderGenerationImport.h"
#include "extractimport/generations/PartRows.h"

namespace {

namespace cadastral_valuation_test {

QByteArray оценка(int участков = 2) {
    QByteArray s = "<Ground_Rating><Parcels>";
    for (int i = 0; i < участков; ++i)
        s += "<Parcel CadastralNumber='77:01:0001001:" + QByteArray::number(i + 1) +
             "' Name='01'><Areas><Area><Area>" + QByteArray::number(100 * (i + 1)) +
             "</Area><Unit>055</Unit></Area></Areas></Parcel>";
    return s + "</Parcels></Ground_Rating>";
}

}  // namespace cadastral_valuation_test

class CadastralValuationImport : public Extract2015Fixture {
protected:
    CadastralValuationImport() {
        поколение(3);
        m_importers.установить(ВидИзвлечения::Стоимость, &импортерСтоимости());
    }
};

TEST_F(CadastralValuationImport, DrawingSectionsAndOtherTabsAreRefused) {
    using namespace cadastral_valuation_test;
    struct Case {
        const char* ключ;
        QString текст;
        MessageIcon значок;
    };
    const QString хвост = QString::fromUtf8(
        "\" не предусмотрен импорт сведений о расчетах кадастровой стоимости\u00A0земельных участков. Выберите другой "
        "раздел и повторите операцию.");
    const Case cases[] = {
        {"ЧертежУчастков",
         QString::fromUtf8("Импорт сведения о расчетах кадастровой стоимости\u00A0земельных участков не предусмотрен в "
                           "графические разделы."),
         MessageIcon::None},
        {"СхемаКПТ", "В данный раздел \"" + РазделЯрлык(НомерРаздела("СхемаКПТ")) + хвост, MessageIcon::Warning},
        {"ТитульныйЛист", "В данный раздел \"" + РазделЯрлык(НомерРаздела("ТитульныйЛист")) + хвост,
         MessageIcon::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ключ);
        вкладка(c.ключ);
        m_prompter.clear();
        const QString до = значение("ОУНомерЗемУч");
        EXPECT_EQ(импорт(оценка()), ИтогИмпорта::НеВыполнен);
        EXPECT_EQ(m_prompter.texts(), QStringList{c.текст});
        ASSERT_EQ(m_prompter.shown().size(), 1);
        EXPECT_EQ(m_prompter.shown().front().icon, c.значок);
        EXPECT_EQ(статус(), "Импорт невыполнен.");
        EXPECT_EQ(m_window.показов, 0);
    }
}

// Two parcels on separate tabs: attributes only, no coordinate options, no styles, no row among
// the source documents; the status line counts from 1.
TEST_F(CadastralValuationImport, ParcelsIntoATextSection) {
    using namespace cadastral_valuation_test;
    вкладка("ОбразуемыеУчастки");
    const int документов = таблица("ИДДокументы").rows();
    m_window.ответ = ВыбратьОбъекты({0, 1}, true);
    ASSERT_EQ(импорт(оценка()), ИтогИмпорта::Выполнен);
    EXPECT_EQ(m_options.показан, 0);
    EXPECT_EQ(m_styles.показан, 0);
    EXPECT_EQ(значение("ОУНомерЗемУч", 1), "77:01:0001001:1");
    EXPECT_EQ(значение("ОУНомерЗемУч", 2), "77:01:0001001:2");
    EXPECT_EQ(значение("ОУПлощадьЗемУч", 2), "200 кв.м ± 0 кв.м");
    EXPECT_EQ(таблица("ОУТочкиЗемУч", 1).text(1, 2), "") << "no geometry";
    EXPECT_EQ(таблица("ИДДокументы").rows(), документов);
    EXPECT_TRUE(m_status.texts().contains("Импорт участка 2"));
    EXPECT_EQ(статус(), "Импорт успешно завершен.");
}

// The parts of a formed part: each parcel a row of the parts table.
TEST_F(CadastralValuationImport, ParcelsAsFormedParts) {
    using namespace cadastral_valuation_test;
    вкладка("ОбразуемыеЧасти");
    m_window.ответ = ВыбратьОбъекты({1});
    ASSERT_EQ(импорт(оценка()), ИтогИмпорта::Выполнен);
    const QString части = ТаблицаЧастейРаздела("ОбразуемыеЧасти");
    ASSERT_FALSE(части.isEmpty());
    EXPECT_EQ(строка(части, 1).value(0), "77:01:0001001:2");
}

// A filled source-data section, Отмена: nothing is imported and the run is not a failure; a
// file without parcels ends not done.
TEST_F(CadastralValuationImport, CancelAndAnEmptyFile) {
    using namespace cadastral_valuation_test;
    вкладка("ИсходныеДанные");
    m_window.заполнен = true;
    m_prompter.answer(Answer::Cancel);
    EXPECT_EQ(импорт(оценка()), ИтогИмпорта::Отменен);
    EXPECT_EQ(m_window.показов, 0);
    m_window.заполнен = false;
    вкладка("ОбразуемыеУчастки");
    m_prompter.clear();
    EXPECT_EQ(импорт(оценка(0)), ИтогИмпорта::НеВыполнен);
    EXPECT_EQ(m_prompter.texts(),
              QStringList{"В XML-файле не содержится данных для импорта. Выберите, пожалуйста, для импорта другой файл."});
}

}  // namespace
