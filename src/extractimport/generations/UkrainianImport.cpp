/*
 * Imports zone and parcel boundaries from a Ukrainian cadastral XML file into the coordinate table
 * of the selected tab. The file is first sorted into its point list, its polylines and its zones;
 * the user then picks zones and parcels, and СборТочекУкраины follows their boundaries from line
 * identifiers (ULID) to point identifiers (UIDP) to coordinates. The gathered points are numbered
 * and written to the table in one go. The questions come before the table is touched, so stopping
 * at one of them leaves its rows as they were.
 */
#include <cstring>
#include <functional>

#include "extractimport/generations/UkrainianImport.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "extractimport/scan/ExtractScan.h"
#include "extractimport/contours/GeometryRun.h"
#include "extractimport/run/ImportPlanTables.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/run/ImportSections.h"
#include "xml/NodeHelpers.h"
#include "geometry/ContourNormalisation.h"
#include "geometry/InsertOptions.h"
#include "geometry/PlanDocumentTables.h"
#include "geometry/PlanTables.h"
#include "geometry/PointNumbering.h"
#include "geometry/PointTableWriter.h"
#include "import/DefaultStylesOpener.h"
#include "import/ImportOptionsForm.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "xml/XmlNodes.h"

namespace {

bool имя(const pugi::xml_node& n, const char16_t* local) {
    return n.type() == pugi::node_element && localName(n) == QStringView(local);
}

// Gives a null node when there is no element child; дети over a null node does nothing, so callers
// need no check.
pugi::xml_node первыйЭлементУкраины(const pugi::xml_node& n) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            return c;
    return {};
}

// The element children of a node.
template <typename F>
void дети(const pugi::xml_node& n, F f) {
    // A return inside the callback only skips the current child; the walk itself cannot be stopped
    // early.
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            f(c);
}

const QString вопросТаблицы = QStringLiteral(
    "Таблица с координатами не пуста. Очистить таблицу? - \"Да\", добавить новые строки - \"Нет\", добавить новый "
    "раздел - \"Отмена\".");

}  // namespace

// Walks the tree depth first with its own stack instead of recursion. The first PointInfo and the
// first Polyline win, while zones are collected in document order; that order matters, because the
// choice refers to zones by their position in these vectors.
ФайлУкраины РазобратьФайлУкраины(const pugi::xml_node& корень) {
    ФайлУкраины ф;
    std::vector<pugi::xml_node> стек{корень};
    while (!стек.empty()) {
        const pugi::xml_node n = стек.back();
        стек.pop_back();
        if (n.type() != pugi::node_element)
            continue;
        const char* имя = n.name();
        if (!ф.точки && std::strcmp(имя, "PointInfo") == 0)
            ф.точки = n;
        else if (!ф.линии && std::strcmp(имя, "Polyline") == 0)
            ф.линии = n;
        else if (std::strcmp(имя, "TerritorialZoneInfo") == 0)
            ф.территориальныеЗоны.push_back(n);
        else if (std::strcmp(имя, "CadastralZoneInfo") == 0)
            ф.кадастровыеЗоны.push_back(n);
        // Children in document order: pushed last to first.
        for (pugi::xml_node c = n.last_child(); c; c = c.previous_sibling())
            if (c.type() == pugi::node_element)
                стек.push_back(c);
    }
    return ф;
}

QString ПодписьТерриториальнойЗоны(const pugi::xml_node& зона, int n) {
    QString подпись;
    дети(зона, [&](const pugi::xml_node& c) {
        if (!имя(c, u"TerritorialZoneNumber"))
            return;
        // The child texts are joined with a leading space each and trimmed afterwards. A zone
        // whose number is missing or blank becomes "Территориальная зона 2" for n = 2.
        for (pugi::xml_node t = c.first_child(); t; t = t.next_sibling())
            подпись += u' ' + nodeText(t);
    });
    подпись = подпись.trimmed();
    return подпись.isEmpty() ? QStringLiteral("Территориальная зона ") + QString::number(n) : подпись;
}

QString ПодписьКадастровойЗоны(const pugi::xml_node& зона, int n) {
    // The flag records that an element was present, not that it had text, so an empty KOATUU still
    // suppresses the fallback. The result is not trimmed: "12" and "7" give " 12 7" with the
    // leading space.
    QString подпись;
    bool есть = false;
    дети(зона, [&](const pugi::xml_node& c) {
        if (имя(c, u"KOATUU") || имя(c, u"CadastralZoneNumber")) {
            есть = true;
            подпись += u' ' + nodeText(c);
        }
    });
    return есть ? подпись : QStringLiteral("Кадастровая зона ") + QString::number(n);
}

double ЧислоУкраины(const QString& текст) { return ЧислоСЗапятой(текст); }

// Each element child of PointInfo becomes one point, whatever its name. A point without X or Y
// keeps the default of ТочкаЧертежа, and a file without PointInfo gives an empty array.
МассивТочек ТочкиУкраины(const ФайлУкраины& файл, const СтилиТочекПоУмолчанию& стили) {
    МассивТочек точки;
    дети(файл.точки, [&](const pugi::xml_node& точка) {
        ТочкаЧертежа p;
        дети(точка, [&](const pugi::xml_node& c) {
            if (имя(c, u"UIDP"))
                p.Обозначение = nodeText(c);
            else if (имя(c, u"X"))
                p.X = ЧислоУкраины(nodeText(c));
            else if (имя(c, u"Y"))
                p.Y = ЧислоУкраины(nodeText(c));
        });
        // Only the identifier and coordinates are read from the file, so marks, lines and colours
        // come from the default styles.
        p.ТипТочки = стили.ЗнакТочкиПоУмолчанию;
        p.ЦветТочки = стили.ЦветТочкиПоУмолчанию;
        p.ТипЛинии = стили.СтильЛинииПоУмолчанию;
        p.ЦветЛинии = стили.ЦветЛинииПоУмолчанию;
        точки.push_back(std::move(p));
    });
    return точки;
}

size_t СборТочекУкраины::ХешМеста::operator()(const Место& m) const {
    // Equal doubles hash alike (0 and -0 compare equal).
    const double x = m.x == 0 ? 0.0 : m.x;
    const double y = m.y == 0 ? 0.0 : m.y;
    // The factor makes the order of the coordinates count, so that (1, 2) and (2, 1) do not
    // collide by construction.
    return std::hash<double>{}(x) * 31 + std::hash<double>{}(y);
}

СборТочекУкраины::СборТочекУкраины(const ФайлУкраины& файл, МассивТочек точкиФайла)
    : m_filePoints(std::move(точкиФайла)) {
    // The map holds positions in m_filePoints, so that array must not be reordered or shortened
    // once it is filled.
    m_byUidp.reserve(static_cast<qsizetype>(m_filePoints.size()));
    // insert() replaces: walk from the end so that the first point of a UIDP stays.
    for (int i = static_cast<int>(m_filePoints.size()) - 1; i >= 0; --i)
        m_byUidp.insert(m_filePoints[static_cast<size_t>(i)].Обозначение, i);
    // A line is entered under each ULID child it has; when two lines share an identifier the first
    // one stays.
    дети(файл.линии, [&](const pugi::xml_node& линия) {
        дети(линия, [&](const pugi::xml_node& c) {
            if (имя(c, u"ULID")) {
                const QString id = nodeText(c);
                if (!m_byUlid.contains(id))
                    m_byUlid.insert(id, линия);
            }
        });
    });
}

// Appends the points of one line to the gathered array under the contour key. An unknown
// identifier adds nothing.
void СборТочекУкраины::ИмпортЛинийУкраина(const QString& идентификатор, const QString& ключ) {
    const pugi::xml_node линия = m_byUlid.value(идентификатор);
    if (!линия)
        return;
    // Points are taken only after the matching ULID has been met among the line's children, so a
    // Points element standing before it is ignored.
    bool отметка = false;
    дети(линия, [&](const pugi::xml_node& c) {
        if (имя(c, u"ULID")) {
            if (nodeText(c) == идентификатор)
                отметка = true;
        } else if (имя(c, u"Points") && отметка) {
            дети(c, [&](const pugi::xml_node& ссылка) {
                // The text of each child of Points is a UIDP; a reference to a point that the file
                // does not list is dropped.
                const auto найдена = m_byUidp.constFind(nodeText(ссылка));
                if (найдена == m_byUidp.constEnd())
                    return;
                const ТочкаЧертежа& p = m_filePoints[static_cast<size_t>(*найдена)];
                // A place is taken once for the whole import, not once per contour: if two
                // neighbouring zones share a corner, it goes to the zone read first and the second
                // gets no row for it. The stored value is the position the point is about to get,
                // 0 for the first.
                if (!m_taken.try_emplace(Место{p.X, p.Y}, static_cast<int>(m_gathered.size())).second)
                    return;
                m_gathered.push_back(p);
                // The key is set on the copy; the file's own point stays unmarked.
                m_gathered.back().КлючКонтура = ключ;
            });
        }
    });
}

// Outer lines are reached through Externals, Boundary, its first element and that element's
// children; inner ones have one level more, since the first element of Internals holds several
// boundaries.
void СборТочекУкраины::ИмпортГраницУкраина(const pugi::xml_node& объект, const QString& ключ) {
    дети(объект, [&](const pugi::xml_node& externals) {
        if (!имя(externals, u"Externals"))
            return;
        дети(externals, [&](const pugi::xml_node& c) {
            if (имя(c, u"Boundary")) {
                дети(первыйЭлементУкраины(c), [&](const pugi::xml_node& g) {
                    дети(g, [&](const pugi::xml_node& u) {
                        if (имя(u, u"ULID"))
                            ИмпортЛинийУкраина(nodeText(u), ключ);
                    });
                });
            } else if (имя(c, u"Internals")) {
                // Inner boundaries get the contour key with a counter: "A(0)", then "A(1)". The
                // counter starts again for each Internals element and advances for a boundary
                // without lines too.
                int b = 0;
                дети(первыйЭлементУкраины(c), [&](const pugi::xml_node& граница) {
                    const QString ключГраницы = ключ + u'(' + QString::number(b++) + u')';
                    дети(граница, [&](const pugi::xml_node& g) {
                        дети(g, [&](const pugi::xml_node& u) {
                            if (имя(u, u"ULID"))
                                ИмпортЛинийУкраина(nodeText(u), ключГраницы);
                        });
                    });
                });
            }
        });
    });
}

// Offers the zones and parcels of the file and returns 1 when something was chosen, otherwise 2.
// Both lists are filled here, passed to the dialog, and what they hold after it returns is taken
// as the choice.
int ВыборЗонУкраина(ImportRun& run, ВыборЗон& выбор, СписокУчастковУкраины& участки, const ФайлУкраины& файл) {
    run.ИмпортВыбранОдин = false;
    run.ИмпортВыборЧастей = false;
    run.ИмпортСтрокаВыбора.clear();
    run.ИмпортЧастиПредложены = false;
    выбор.ИмпортВыбранныеГраницы.clear();
    выбор.ИмпортВыбранныеЗоны.clear();
    statusSink().showStatus(QStringLiteral("Подождите..."));
    // Numbered from 1 here, as in ИмпортУкраина, so that a zone without a number of its own gets
    // the same name in the dialog and as a contour key.
    for (size_t i = 0; i < файл.территориальныеЗоны.size(); ++i)
        выбор.ИмпортВыбранныеГраницы +=
            QStringLiteral("/*/") + ПодписьТерриториальнойЗоны(файл.территориальныеЗоны[i], static_cast<int>(i) + 1);
    участки.clear();
    for (size_t i = 0; i < файл.кадастровыеЗоны.size(); ++i) {
        const pugi::xml_node& зона = файл.кадастровыеЗоны[i];
        const QString подпись = ПодписьКадастровойЗоны(зона, static_cast<int>(i) + 1);
        дети(зона, [&](const pugi::xml_node& кварталы) {
            if (!имя(кварталы, u"CadastralQuarters"))
                return;
            // Positions are zero-based while the caption counts from 1: the third parcel in the
            // second quarter of the first zone is captioned "ЗУ 3" with zone 0, parcel 2 and
            // quarter 1.
            int d = 0;
            дети(кварталы, [&](const pugi::xml_node& квартал) {
                дети(квартал, [&](const pugi::xml_node& parcels) {
                    if (!имя(parcels, u"Parcels"))
                        return;
                    int b = 0;
                    дети(parcels, [&](const pugi::xml_node&) {
                        участки.push_back({подпись, QStringLiteral("ЗУ ") + QString::number(b + 1), static_cast<int>(i), b, d});
                        ++b;
                    });
                });
                // Advances for a quarter without Parcels as well, so d follows the quarter's place
                // among its siblings.
                ++d;
            });
        });
    }
    // Reset beforehand, so a dialog closed without confirming counts as declined.
    выбор.ДиалогПодтвержден = false;
    run.окно().диалогиЗон().ПоказатьЗоныУкраина(выбор, участки);
    if (!выбор.ДиалогПодтвержден)
        return 2;
    // The conditional applies to the whole "or": a zone or a parcel alone is enough for 1, and a
    // confirmed but empty choice gives 2.
    return !выбор.ИмпортВыбранныеГраницы.isEmpty() || !участки.empty() ? 1 : 2;
}

// Runs in three stages: questions about the target, options and zones, then gathering points in
// memory, then changing the table. Early exits set ИмпортОтменен for declined options and
// ИмпортНеВыполнен for the other cases.
void ИмпортУкраина(ImportRun& run, const pugi::xml_node& корень, int режим) {
    run.ИмпортДиалогПоказан = false;
    run.ИмпортНомерЧастиЗаписан = false;
    run.ИмпортЕЗП = false;
    ОкноИмпорта& окно = run.окно();
    СредаПлана& среда = окно.среда();
    const QString раздел = окно.ключВкладки();
    const std::optional<int> строка = СтрокаРазделаИмпорта(раздел);
    // A section without a row in the import tables, or with row 0, cannot receive the points; the
    // message appears in mode 0 only, the failed outcome is set in any mode.
    if (!строка || *строка == 0) {
        if (режим == 0)
            prompter().message(QStringLiteral("В данный раздел \"") + окно.подписьВкладки() +
                                   QStringLiteral("\" не предусмотрен импорт сведений Украины. Выберите графический "
                                                  "раздел и повторите операцию."),
                               MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
        run.ИмпортНеВыполнен = true;
        return;
    }
    const РазделИмпорта& р = ТаблицыРазделовИмпорта[static_cast<size_t>(*строка)];
    const QString таблица = QString::fromUtf16(р.таблицаТочек);
    const int s = НомерРаздела(раздел);
    // A function and not a value, because ДобавитьРаздел can change the current tab between uses;
    // results below 1 are raised to 1.
    auto экземплярВкладки = [&окно] { return std::max(1, ЭкземплярВкладки(окно.подписьВкладки())); };
    // A section without this instance gets one first, since the table is looked up by instance
    // below.
    if (!среда.план().ЭкземплярыРазделов(s, экземплярВкладки()))
        окно.ДобавитьРаздел();
    среда.УбратьКомбо();
    run.ИмпортВГрафическийРаздел = РазделЧертеж(s);

    // A filled table: Да clears it once the options are confirmed, Отмена takes a new instance.
    bool очистить = false;
    if (TextGrid* grid = ТаблицаЭкземпляра(среда, экземплярВкладки(), таблица); grid && !ТаблицаПустая(grid, 0)) {
        const Answer ответ =
            prompter().message(вопросТаблицы, MessageButtons::YesNoCancel, MessageIcon::Warning, НазваниеПрограммы);
        // Only noted here. The rows are removed after points have been gathered, so an empty
        // choice or a file without matching lines leaves them in place.
        if (ответ == Answer::Yes)
            очистить = true;
        else if (ответ != Answer::No)
            окно.ДобавитьРаздел();
    }
    // Read after the last point where a tab may be added, and fixed for the rest of the run.
    const int экземпляр = экземплярВкладки();

    ПоказПараметровВставки показ;
    показ.УкраинаИдет = true;
    if (!окно.диалогПараметров().Показать(ТаблицыПланаИмпорта(среда), показ, run.Параметры)) {
        run.ИмпортОтменен = true;
        return;
    }
    // Comes before run.стили() is read for the points further down.
    if (run.ИмпортВГрафическийРаздел && !run.ИмпортДиалогПоказан) {
        окно.диалогСтилей().Показать();
        run.ИмпортДиалогПоказан = true;
    }
    run.ИмпортОбозначение.clear();

    const ФайлУкраины файл = РазобратьФайлУкраины(корень);
    ВыборЗон выбор;
    СписокУчастковУкраины участки;
    run.ИмпортРезультатВыбора = ВыборЗонУкраина(run, выбор, участки, файл);
    run.ИмпортЧислоТочек = 0;
    if (run.ИмпортРезультатВыбора == 2) {
        run.ИмпортНеВыполнен = true;
        return;
    }

    // One collector serves the zones and the parcels, which makes the check for repeated places
    // span both. Territorial zones go first, so they keep the points they share with parcels.
    СборТочекУкраины сбор(файл, ТочкиУкраины(файл, run.стили()));
    for (const QString& e : ЭлементыСписка(выбор.ИмпортВыбранныеГраницы)) {
        // An index outside the file's zones is skipped, as is a parcel's zone index in the next
        // loop.
        const int k = ИндексЭлемента(e);
        if (k < 0 || k >= static_cast<int>(файл.территориальныеЗоны.size()))
            continue;
        const pugi::xml_node& зона = файл.территориальныеЗоны[static_cast<size_t>(k)];
        сбор.ИмпортГраницУкраина(зона, ПодписьТерриториальнойЗоны(зона, k + 1));
    }
    for (const УчастокУкраины& у : участки) {
        if (у.индексЗоны < 0 || у.индексЗоны >= static_cast<int>(файл.кадастровыеЗоны.size()))
            continue;
        // Quarter, parcel and boundary are looked up in turn by the positions stored with the
        // choice; a miss at any step leaves a null node and drops only this parcel.
        const pugi::xml_node квартал = НайтиУзелПоИмени(файл.кадастровыеЗоны[static_cast<size_t>(у.индексЗоны)],
                                                         QStringLiteral("CadastralQuarters/CadastralQuarterInfo"),
                                                         у.индексКвартала);
        const pugi::xml_node участок =
            квартал ? НайтиУзелПоИмени(квартал, QStringLiteral("Parcels/ParcelInfo"), у.индексУчастка) : pugi::xml_node{};
        const pugi::xml_node границы =
            участок ? НайтиУзелПоИмени(участок, QStringLiteral("ParcelInfo/ParcelMetricInfo"), 0) : pugi::xml_node{};
        // The contour key joins the zone's label and the parcel's caption, which keeps equal
        // captions in differently labelled zones apart.
        if (границы)
            сбор.ИмпортГраницУкраина(границы, у.зона + u' ' + у.участок);
    }

    // Nothing gathered: the run brings nothing in.
    МассивТочек& точки = сбор.собранные();
    if (точки.empty()) {
        run.ИмпортНеВыполнен = true;
        return;
    }
    int элемент = НетЭлемента;
    // Looked up again because a new instance may have been opened since the question; this call
    // also yields the element number needed for clearing and normalising.
    TextGrid* grid = ТаблицаЭкземпляра(среда, экземпляр, таблица, &элемент);
    if (!grid) {
        run.ИмпортНеВыполнен = true;
        return;
    }
    // By now there are points to write, so the old rows are not given up for nothing.
    if (очистить)
        ОчиститьТаблицу(*grid, элемент, среда.описания());
    // The gathered points are one open run of points: no closing row is invented for them.
    точки.front().НеНормализовать = true;
    ПараметрыВставки& п = run.Параметры;
    // Computed once and used by both the numbering and the writer, so the point array must keep
    // its size and order in between.
    const МассивНачал начала = СовпадающиеТочки(точки);
    ПронумероватьТочки(точки, начала, п, ТаблицыПланаИмпорта(среда, раздел, окно.подписьВкладки()), раздел);
    ГрафыЗаписиТочек графы;
    графы.Обозначение = р.графаОбозначения;
    графы.X = р.графаX;
    графы.Y = р.графаY;
    графы.Контур = 1;
    // The mark, line and colour columns are set for a drawing section only; for a text section
    // these fields stay at their defaults.
    if (run.ИмпортВГрафическийРаздел) {
        графы.ТипТочки = 5;
        графы.ЦветТочки = 6;
        графы.ТипЛинии = 7;
        графы.ЦветЛинии = 8;
    }
    графы.СТекущейСтроки = п.ИмпортСТекущейСтроки;
    графы.ПустаяСтрока = п.ИмпортПустаяСтрока;
    ТочкиВТаблицу(*grid, точки, начала, графы);
    // Runs after the writer so that the new rows are covered too.
    НормализоватьЧислаТаблицы(среда.план(), среда.описания(), элемент);
    // Reached only once the points are in the table; the earlier exits leave it untouched.
    run.ИмпортДобавитьДокумент = true;
}

void ИмпортерУкраины::импортировать(ImportRun& run, ИсточникИзвлечения& источник, int режим) {
    // Keeps the tree alive for the whole import, since the zones, lines and points are handles
    // into it.
    const XmlDocument документ = источник.прочитатьВесь();
    ИмпортУкраина(run, документ.documentElement(), режим);
}
