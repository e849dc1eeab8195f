/*
 * Reads the boundary points of chosen parcels from an XML extract and appends them as rows to one
 * points table of the plan. ИмпортТочекИзВыписки drives it: questions and checks come first, then
 * a scan that gives the byte ranges of the parcels. ПрочитатьКонтурыУчасткаXML finds the geometry
 * elements of a parcel and makes their labels, and ПрочитатьТочкиКонтураXML turns their rings into
 * points. The points gather in one ТочкиВыписки, and the table is touched after the reading has
 * given at least one point. A refusal or cancel before that returns false and leaves the table
 * alone.
 */
#include <QFileInfo>

#include "extractimport/ExtractPointsImport.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "app/UserFolders.h"
#include "extractimport/scan/ExtractScan.h"
#include "extractimport/ImportCommand.h"
#include "extractimport/run/ImportPlanTables.h"
#include "geometry/PlanTables.h"
#include "import/ImportOptionsForm.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"
#include "xml/XmlNodes.h"

namespace {

const QString импортТочекНеВыполнен = QStringLiteral("Импорт не выполнен.");

void предупредитьОбИмпортеТочек(const QString& текст) { prompter().message(текст, MessageButtons::Ok, MessageIcon::Warning); }

// Blanks go first because coordinates may be grouped: "1 234,50" reaches ЧислоСЗапятой as
// "1234,50".
double числоКоординаты(const pugi::xml_node& n, const char* имя) {
    QString текст = attributeText(n, имя);
    текст.remove(u' ').remove(u'\t').remove(u'\r').remove(u'\n');
    return ЧислоСЗапятой(текст);
}

// Looks at direct children, not deeper ones. Without a match it returns an empty node, which tests
// false, so the callers can put the call straight into an if.
pugi::xml_node первыйКонтурТочек(const pugi::xml_node& n) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && localName(c) == u"Entity_Spatial")
            return c;
    return {};
}

// The kind of document against the one asked for; "" when accepted.
QString отказВида(const QString& корень, bool выписка) {
    const QString чужой =
        QStringLiteral("Обнаружены ошибки в формате файла. Файл не является выпиской из ГКН. Выберите другой файл.");
    // The root element decides. The root of the sibling kind gets a message naming the command
    // that takes it, so "Region_Cadastr" with выписка true points the user to the import from a
    // КПТ; another root gets the general text.
    if (выписка) {
        if (корень == u"Region_Cadastr_Vidimus_KV")
            return {};
        return корень == u"Region_Cadastr"
                   ? QStringLiteral("Файл не является выпиской из ГКН, а является выпиской из КПТ. Воспользуйтесь "
                                    "функцией \"Импорт из КПТ\".")
                   : чужой;
    }
    if (корень == u"Region_Cadastr")
        return {};
    return корень == u"Region_Cadastr_Vidimus_KV"
               ? QStringLiteral("Файл не является выпиской из КПТ, а является выпиской из ГКН. Воспользуйтесь функцией "
                                "\"Импорт из ГКН\".")
               : чужой;
}

}  // namespace

void ПрочитатьТочкиКонтураXML(ТочкиВыписки& ч, const pugi::xml_node& контур, const QString& метка) {
    for (pugi::xml_node кольцо = контур.first_child(); кольцо; кольцо = кольцо.next_sibling()) {
        if (кольцо.type() != pugi::node_element || localName(кольцо) != u"Spatial_Element")
            continue;
        // Index of this ring's first point. ч.точки may already hold points of earlier rings and
        // parcels, so the ring cannot be taken to start at 0.
        const size_t начало = ч.точки.size();
        for (pugi::xml_node единица = кольцо.first_child(); единица; единица = единица.next_sibling()) {
            if (единица.type() != pugi::node_element)
                continue;
            // The name of the unit element is not tested; what counts is an "Ordinate" directly
            // below it. One unit may give several points, and they keep the document's order.
            for (pugi::xml_node o = единица.first_child(); o; o = o.next_sibling()) {
                if (o.type() != pugi::node_element || localName(o) != u"Ordinate")
                    continue;
                ТочкаЧертежа т;
                т.X = числоКоординаты(o, "X");
                т.Y = числоКоординаты(o, "Y");
                т.Обозначение = attributeText(o, "Ord_Nmb");
                т.КлючКонтура = метка;
                ч.точки.push_back(т);
            }
        }
        // A ring that gave no points adds nothing, which also keeps начало from indexing past the
        // end. A ring 1, 2, 3, 4 is stored as 1, 2, 3, 4, 1, the last with the same designation
        // and coordinates as the first.
        if (ч.точки.size() > начало) {
            ТочкаЧертежа замыкание = ч.точки[начало];
            замыкание.КлючКонтура = метка;
            ч.точки.push_back(замыкание);
        }
    }
}

void ПрочитатьКонтурыУчасткаXML(ТочкиВыписки& ч, const pugi::xml_node& участок) {
    if (!участок)
        return;
    const QString КН = attributeText(участок, "CadastralNumber");
    // Declared outside the loops on purpose: a part of "SubParcels" without Number_PP takes over
    // the value left here. Parts numbered "1", without the attribute, and "2" are labelled КН/1,
    // КН/1 and КН/2.
    QString метка;
    for (pugi::xml_node c = участок.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const QString имя = localName(c);
        if (имя == u"Entity_Spatial") {
            ПрочитатьТочкиКонтураXML(ч, c, КН);
        } else if (имя == u"Contours") {
            for (pugi::xml_node k = c.first_child(); k; k = k.next_sibling()) {
                if (k.type() != pugi::node_element)
                    continue;
                // Recomputed for each contour, so a label does not pass from one contour to the
                // next. With КН "1:2:3:4" and Number_PP "2" the label is "1:2:3:4(2)".
                метка = hasAttribute(k, "Number_PP") ? КН + u'(' + attributeText(k, "Number_PP") + u')' : QString();
                if (const pugi::xml_node e = первыйКонтурТочек(k))
                    ПрочитатьТочкиКонтураXML(ч, e, метка);
            }
        } else if (имя == u"SubParcels") {
            for (pugi::xml_node p = c.first_child(); p; p = p.next_sibling()) {
                if (p.type() != pugi::node_element)
                    continue;
                if (hasAttribute(p, "Number_PP")) {
                    const QString номер = attributeText(p, "Number_PP");
                    метка = номер.isEmpty() ? КН : КН + u'/' + номер;
                }
                if (const pugi::xml_node e = первыйКонтурТочек(p))
                    ПрочитатьТочкиКонтураXML(ч, e, метка);
            }
        }
    }
}

bool проверкаТаЖеТочка(const TextGrid& grid, int строка, const pugi::xml_node& узел) {
    // A row outside the grid counts as "not the same point", so a caller may pass an index without
    // checking it.
    if (строка < 0 || строка >= grid.rows())
        return false;
    pugi::xml_node c = узел.first_child();
    for (int i = 0; i < 2 && c; ++i, c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        // Prefix and number are joined before comparing, so "н" and "5" match a cell holding "н5".
        // The cell is trimmed, the joined text is not.
        const QString обозначение = attributeText(c, "Point_Pref") + attributeText(c, "Num_Geopoint");
        // The column bound lets a grid with fewer than three columns be tested without reading
        // past its edge.
        for (int col : {1, 2})
            if (col < grid.cols() && grid.text(строка, col).trimmed() == обозначение)
                return true;
    }
    return false;
}

ДиалогПараметровВставки& ОкноТочекВыписки::диалогПараметров() { return недоступныйДиалогПараметров(); }

bool ИмпортТочекИзВыписки(ОкноТочекВыписки& окно, int& экземпляр, const ГрафыТочекВыписки& графы, bool выписка,
                          ПараметрыВставки& параметры) {
    const QString ключ = окно.ключВкладки();
    // The question first; what it asks for is done once a file has been accepted.
    enum class Цель { Как, Очистить, Новый } цель = Цель::Как;
    if (окно.РазделЗаполнен(ключ, экземпляр)) {
        switch (prompter().message(QStringLiteral("В этом разделе данные уже заполнены. Очистить все имеющиеся данные - "
                                                  "нажмите \"Да\", создать новый раздел - \"Нет\", дописать данные - "
                                                  "\"Отмена\"."),
                                   MessageButtons::YesNoCancel, MessageIcon::Question)) {
        case Answer::Yes: цель = Цель::Очистить; break;
        case Answer::No: цель = Цель::Новый; break;
        // An answer other than Yes or No keeps Цель::Как, which means appending to the current
        // instance; it does not stop the import.
        default: break;
        }
    }
    const std::optional<QString> путь = ВыбратьФайлИмпортаXML();
    if (!путь)
        return false;
    const std::unique_ptr<ИсточникИзвлечения> источник = ИсточникИзвлечения::изФайла(*путь);
    // Tested before the kind, so a damaged file is reported with its format error and not as a
    // wrong kind of document.
    if (!источник->скан().прочитан) {
        предупредитьОбИмпортеТочек(ТекстОшибкиФормата(источник->скан().ошибка));
        return false;
    }
    const QString отказ = отказВида(источник->скан().корень, выписка);
    if (!отказ.isEmpty()) {
        предупредитьОбИмпортеТочек(отказ);
        return false;
    }

    // The parcels: the only one, or the choice among all of them ("Все участки": every Parcel).
    const СканИзвлечения& скан = источник->скан();
    const int участков = static_cast<int>(скан.участки.size());
    const int потомков = static_cast<int>(скан.потомки.size());
    // Pointers into the vectors of скан, not copies. The scan and its source must stay in place
    // until the ranges have been read below.
    std::vector<const ДиапазонБайт*> выбранные;
    // With a single candidate there is nothing to choose and the user is not asked. With none the
    // list stays empty, and the import ends at the test for empty points.
    if (участков + потомков < 2) {
        if (участков == 1)
            выбранные.push_back(&скан.участки.front().диапазон);
        else if (потомков == 1)
            выбранные.push_back(&скан.потомки.front().диапазон);
    } else {
        // Tags run through both lists: 0 for the whole set, then участки, then потомки. With 2
        // участки and 3 потомки the tags are 1 to 2 and 3 to 5, and tag 4 gives потомки[4 - 2 -
        // 1], the second one. The decoding below must change together with this numbering.
        std::vector<ОкноТочекВыписки::Запись> записи{{QStringLiteral("Все участки"), 0}};
        for (int i = 0; i < участков; ++i)
            записи.push_back({скан.участки[static_cast<size_t>(i)].номер, i + 1});
        for (int i = 0; i < потомков; ++i)
            записи.push_back({скан.потомки[static_cast<size_t>(i)].номер, участков + i + 1});
        const std::optional<int> тег = окно.ВыбратьУчасток(записи);
        // The tag is checked against the range given out, since it is used as a vector index right
        // after.
        if (!тег || *тег < 0 || *тег > участков + потомков)
            return false;
        if (*тег == 0)
            for (const auto& у : скан.участки)
                выбранные.push_back(&у.диапазон);
        else if (*тег <= участков)
            выбранные.push_back(&скан.участки[static_cast<size_t>(*тег - 1)].диапазон);
        else
            выбранные.push_back(&скан.потомки[static_cast<size_t>(*тег - участков - 1)].диапазон);
    }
    СредаПлана& среда = окно.среда();
    if (!окно.диалогПараметров().Показать(ТаблицыПланаИмпорта(среда), ПоказПараметровВставки{}, параметры))
        return false;

    ТочкиВыписки ч;
    for (const ДиапазонБайт* д : выбранные) {
        // The parsed parcel lives for one turn of the loop; what remains of it are the points
        // added to ч.
        const XmlDocument документ = источник->прочитать(*д);
        ПрочитатьКонтурыУчасткаXML(ч, документ.documentElement());
    }
    // This test has to stay ahead of the clearing below: a file without points must not cost the
    // user the data already in the table.
    if (ч.точки.empty()) {
        statusSink().showStatus(импортТочекНеВыполнен);
        return false;
    }

    // Now the target: cleared, or a new instance, as the question asked.
    if (цель == Цель::Очистить) {
        окно.очиститьВкладку(ключ, экземпляр);
    } else if (цель == Цель::Новый && окно.ДобавитьРаздел()) {
        // The caller's экземпляр is updated from the caption after the section has been added, so
        // the grid looked up below is that of the new instance.
        экземпляр = ЭкземплярВкладки(окно.подписьВкладки());
    }
    const int d = среда.описания().НомерЗакладки(графы.таблица);
    // A negative index means that the table key is not known to the descriptions; it is kept out
    // of the element number.
    TextGrid* grid = d < 0 ? nullptr : среда.план().grid(НомерЭлемента(экземпляр, d));
    if (!grid)
        return false;
    const int графы4[] = {графы.обозначение, графы.x, графы.y, графы.контур};
    // The last row is used again while its target cells are blank, otherwise a row is added. A
    // grid with a heading row and one blank row takes the first point in row 1; that row is then
    // filled, so the second point gets row 2.
    for (const ТочкаЧертежа& т : ч.точки) {
        bool занята = false;
        for (int c : графы4)
            занята = занята || (c >= 0 && c < grid->cols() && !grid->text(grid->rows() - 1, c).isEmpty());
        // The second condition keeps row 0 from being written when the grid has a single row.
        if (занята || grid->rows() < 2)
            grid->setRows(grid->rows() + 1);
        const int r = grid->rows() - 1;
        const auto ячейка = [&](int c, const QString& текст) {
            // Columns outside the grid are skipped, so -1 in графы leaves that value out without
            // disturbing the others.
            if (c >= 0 && c < grid->cols())
                grid->setText(r, c, текст);
        };
        ячейка(графы.обозначение, т.Обозначение);
        // Up to 15 significant digits without trailing zeros, and a point as separator whatever
        // the locale: 1234567.50 becomes "1234567.5". A zero is written as "0", so the row counts
        // as filled for the next point.
        ячейка(графы.x, QString::number(т.X, 'g', 15));
        ячейка(графы.y, QString::number(т.Y, 'g', 15));
        ячейка(графы.контур, т.КлючКонтура);
    }
    // Done once after the last row is in, as the rows were added without numbers.
    ПронумероватьСтроки(*grid, НомерЭлемента(экземпляр, d), 2, среда.описания());
    среда.план().УстановитьПланИзменен(true);
    среда.ЗаголовокОкна();
    окно.ПоследнийФайл();
    statusSink().showStatus(QStringLiteral("Импорт успешно завершен."));
    return true;
}
