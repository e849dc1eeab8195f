#pragma once

// A generation-8 plan for the export tests: the description tables of set 5 and a plan model
// filled by field keys.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QStringList>

#include <cmath>
#include <vector>

#include "export/StoredArea.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Paths.h"

// The GUID the export tests give every written document.
inline const QString kGuid = QStringLiteral("0c4c3d2e-1111-4222-8333-944455556666");

// A plan filled by field keys as the export tests fill it (a fixture's own plan, or the plan of
// the program's window).
class ЗаполнениеПлана {
public:
    explicit ЗаполнениеПлана(PlanDocument& plan) : m_plan(plan) {}

    void instance(int section, int j) {
        m_plan.УстановитьЭкземпляр(section, j, true);
        if (m_plan.ЧислоЭкземпляров(section) < j)
            m_plan.УстановитьЧислоЭкземпляров(section, j);
    }
    int field(const QString& key) const {
        const int d = НомерЗакладки(key);
        EXPECT_GE(d, 0) << key.toStdString();
        return d;
    }
    void set(int j, const QString& key, const QString& value) {
        const int d = field(key);
        m_plan.createValue(НомерЭлемента(j, d), value);
    }
    // A field of the generation-8 fill that an older generation's description may not have.
    void setIfAny(int j, const QString& key, const QString& value) {
        if (ВерсияXML() == 8 || НомерЗакладки(key) >= 0)
            set(j, key, value);
    }
    // Rows of cells from grid column 1 on; the grid gets one column per column record.
    TextGrid* table(int j, const QString& key, const QList<QStringList>& rows) {
        const int d = field(key);
        const std::optional<int> first = НомерНачальныйТаблицы(key);
        int count = 0;
        while (first && *first + count < ЧислоГраф() && ГрафТаблица(*first + count) == key)
            ++count;
        TextGrid* grid = m_plan.createGrid(НомерЭлемента(j, d), int(rows.size()) + 1, count + 1);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size() && c < count; ++c)
                grid->setText(r + 1, c + 1, rows[r][c]);
        return grid;
    }

    // A plan of formed plots filled as an engineer would fill it for the registry; `points`
    // false leaves the plots' points and boundary tables as they are (imported), and the area of
    // each plot is the one F9 gives its points.
    void fillFormedPlots(int plots = 2, bool twoContours = true, bool points = true);

private:
    PlanDocument& m_plan;
};

class ExportFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ЗагрузитьОписанияРазделов(QString());
        УстановитьВерсиюXML(8);
        ИзменитьВерсиюXML(QString());
    }
    void SetUp() override { plan.reset(); }

public:
    void instance(int section, int j) { m_fill.instance(section, j); }
    int field(const QString& key) const { return m_fill.field(key); }
    void set(int j, const QString& key, const QString& value) { m_fill.set(j, key, value); }
    void setIfAny(int j, const QString& key, const QString& value) { m_fill.setIfAny(j, key, value); }
    TextGrid* table(int j, const QString& key, const QList<QStringList>& rows) { return m_fill.table(j, key, rows); }

    void fillFormedPlots(int plots = 2, bool twoContours = true) { m_fill.fillFormedPlots(plots, twoContours); }
    // A plan whose only parcel is a refined one of its own kind (not a neighbour): its number, block
    // and coordinate system, its refined area "400 ± 7" (a square of 20 m, Mt 0.1); its points
    // table is the caller's.
    void refinedParcelOnly() {
        fillFormedPlots(0);
        set(1, "ОУСпособТ", "");
        instance(РазделУточняемыеУчастки, 1);
        set(1, "УУЭтоСмежник", НайтиВКлассификатореТекст("0", ЗаклСправочник(field("УУЭтоСмежник"))));
        set(1, "УУНомерЗемУч", "50:20:0010101:15");
        set(1, "УУНомерКвартала", "50:20:0010101");
        set(1, "УУЧастиСК", "МСК-50, зона 1");
        set(1, "УУКодСК", "50.1");
        set(1, "УУПлощадьЗемУч", "400 ± 7");
    }
    // The same plan left incomplete: a required block missing, values of the wrong kind (a
    // category, a SNILS, an e-mail, a date) and no customer.
    void fillIncompletePlan() {
        fillFormedPlots();
        set(1, "ОУНомКадКвар", "");
        set(2, "ОУКатегорияЗемель", "Нет такой категории");
        set(1, "КИФСНИЛС", "123");
        set(1, "КИЭлАдрес", "петров");
        set(1, "КИДата", "32.13.2024");
        set(1, "КРЗаказчикXML", "");
    }

    PlanDocument plan;

private:
    ЗаполнениеПлана m_fill{plan};
};

// A file attached to the plan: a file in the program folder's rasters, named by its path.
inline QString attachedFile(const QString& name) {
    const QString path = Paths::inDataRoot(ИменаПапок::Растры) + u'/' + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.write("%PDF-1.4\n");
    return path;
}
inline QString attachedDrawing() { return attachedFile(QStringLiteral("Чертеж.pdf")); }

// A square ring of four corners and the closing point, numbered from `number`.
inline QList<QStringList> squareRing(double x0, double y0, double side, int number, const QString& prefix = "н") {
    const double xs[] = {x0, x0 + side, x0 + side, x0, x0};
    const double ys[] = {y0, y0, y0 + side, y0 + side, y0};
    QList<QStringList> rows;
    for (int i = 0; i < 5; ++i)
        rows << QStringList{prefix + QString::number(i == 4 ? number : number + i), QString::number(xs[i], 'f', 2),
                            QString::number(ys[i], 'f', 2), "0.10", "Закрепление отсутствует"};
    return rows;
}

inline const char* kClientsXml =
    "<Clients><Client><Organization><Name>ООО «Заказчик»</Name><INN>7701234567</INN>"
    "<OGRN>1027700000000</OGRN></Organization></Client></Clients>";
inline const char* kAddressXml =
    "<Address AddressOrLocation=\"1\"><KLADR>500000000000000</KLADR><Region>50</Region>"
    "<Other>д. Ивановка, участок 5</Other></Address>";
inline const char* kDocumentXml =
    "<Document><CodeDocument>558101010000</CodeDocument><Name>Выписка из ЕГРН</Name><Number>50-01/2024</Number>"
    "<Date>2024-01-10</Date></Document>";

inline void ЗаполнениеПлана::fillFormedPlots(int plots, bool twoContours, bool points) {
    for (int s : {РазделТитульныйЛист, РазделИсходныеДанные, РазделИзмеренияРасчеты, РазделЧертежУчастков})
        instance(s, 1);
    setIfAny(1, "КРНаименование", "Образование двух земельных участков путем раздела");
    setIfAny(1, "ОУСпособТ", "Раздел");
    setIfAny(1, "КРЦель", "Подготовка документов для постановки на учет");
    setIfAny(1, "КРЗаказчикXML", kClientsXml);
    setIfAny(1, "КИФИО", "Петров Петр Петрович");
    setIfAny(1, "КИАттестат", "12345");
    setIfAny(1, "КИФСНИЛС", "12345678901");
    setIfAny(1, "КИТелефон", "+7 900 000-00-00");
    setIfAny(1, "КИАдрес", "г. Москва, ул. Ленина, д. 1");
    setIfAny(1, "КИЭлАдрес", "petrov@mail.ru");
    setIfAny(1, "КИЮрЛицо", "ООО Кадастр, г. Москва, ул. Ленина, д. 1");
    setIfAny(1, "КИСРО", "Ассоциация кадастровых инженеров");
    setIfAny(1, "ТитулДопИнформация", "15/2024");
    setIfAny(1, "ТитулДатаДоговора", "01.02.2024");
    setIfAny(1, "КИДата", "15.03.2024");
    table(1, "ИДДокументы", {{"Выписка из ЕГРН", "№ 50-01/2024 от 10.01.2024", kDocumentXml}});
    table(1, "ИДСредстваИзмерений", {{"Аппаратура геодезическая спутниковая", "12345-67", "01.01.2025",
                                      "Свидетельство о поверке № 1 от 01.01.2024"}});
    table(1, "ИРМетод", {{":ЗУ1", "", "692001000000"}});
    table(1, "ИРТочностьТочек", {{":ЗУ1", "", "Mt = √(m0² + m1²)"}});
    table(1, "ИРТочностьПлощади", {{":ЗУ1", "1500", "ΔP = 3,5 · Mt · √P"}});
    setIfAny(1, "ЧУПриложФайлыНев", attachedDrawing());
    for (int j = 1; j <= plots; ++j) {
        instance(РазделОбразуемыеУчастки, j);
        setIfAny(j, "ОУНомКадКвар", "50:20:0010101");
        setIfAny(j, "ОУНомерЗемУч", QStringLiteral(":ЗУ%1").arg(j));
        setIfAny(j, "ОУСистемаКоординат", "МСК-50, зона 1");
        setIfAny(j, "ОУКодСК", "50.1");
        setIfAny(j, "ОУАдрес", kAddressXml);
        setIfAny(j, "ОУКатегорияЗемель", "Земли населенных пунктов");
        setIfAny(j, "ОУВидИспользованияВидНовый", "214001000000");
        setIfAny(j, "ОУИныеСведения", "Сведения о плане");
        if (!points) {
            // The area F9 gives the plot's points (an extract's area may lack its error, or be
            // the parent's).
            const TextGrid* own = m_plan.grid(НомерЭлемента(j, НомерЗакладки(QStringLiteral("ОУТочкиЗемУч"))));
            if (own)
                if (const auto figures = ПлощадиТочек(*own, 2, 3, 4, false, false); !figures.empty())
                    set(j, "ОУПлощадьЗемУч", QStringLiteral("%1 ± %2")
                                                 .arg(std::round(figures[0].площадь))
                                                 .arg(std::round(figures[0].погрешность)));
            continue;
        }
        // The squares' areas: 30 x 30 = 900, and 400 more for the second contour of :ЗУ1; ΔP is
        // 3.5 x 0.1 x √P in whole square metres (every generation takes it so).
        setIfAny(j, "ОУПлощадьЗемУч", twoContours && j == 1 ? "1300 ± 13" : "900 ± 11");
        QList<QStringList> rows = squareRing(1000.0 * j, 2000.0, 30.0, 1);
        if (twoContours && j == 1) {
            rows.prepend({QStringLiteral(":ЗУ%1(1)").arg(j)});
            rows << QStringList{QStringLiteral(":ЗУ%1(2)").arg(j)};
            rows << squareRing(1100.0 * j, 2100.0, 20.0, 5);
        }
        table(j, "ОУТочкиЗемУч", rows);
        table(j, "ОУГраницыЗемУч", {{"н1", "н2", "30.00", "по забору"}});
    }
}
