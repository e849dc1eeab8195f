/*
 * Fills the plan's fields for one parcel from the attributes and child elements of an extract.
 * ИмпортСведенийУчасткаНовый walks the field descriptions, keeps those of the current section and
 * of the source data, builds an XML path for each and hands the field to a reader picked by its
 * key, with a plain copy as the fallback. The shared СведенияВторого carries the geometry run, the
 * layout and offspring flags, and the position of a temporary code column in the coordinate
 * systems table. СписокСистемКоординат adds that column, системаРаздела matches parcels against
 * it, and УбратьГрафуКодовСистем removes it.
 */
#include <array>
#include <utility>

#include "extractimport/generations/SecondGenerationAttributes.h"

#include "xml/XmlDocument.h"

#include "extractimport/generations/AreaTexts.h"
#include "extractimport/generations/ExtractAddress.h"
#include "extractimport/contours/GeometryRun.h"
#include "extractimport/run/ImportRun.h"
#include "xml/NodeHelpers.h"
#include "extractimport/generations/ParcelAttributes2015.h"
#include "geometry/PlanTables.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "xml/XmlNodes.h"

namespace {

const QString перевод = QStringLiteral("\r\n");

// Gives -1 when the key has no field. вПоле ignores negative elements, so the two can be chained
// without a check in between.
int номерПоля(СредаПлана& среда, const QString& ключ, int экземпляр) {
    const int d = среда.описания().НомерЗакладки(ключ);
    return d < 0 ? -1 : НомерЭлемента(экземпляр, d);
}

void вПоле(СредаПлана& среда, int элемент, const QString& текст) {
    if (элемент >= 0)
        среда.план().setValue(элемент, текст);
}

bool изСписка(const QString& имя, std::initializer_list<const char16_t*> имена) {
    for (const char16_t* и : имена)
        if (имя == QStringView(и))
            return true;
    return false;
}

// Element children of a node by local name, in document order.
std::vector<pugi::xml_node> дети(const pugi::xml_node& n, std::initializer_list<const char16_t*> имена) {
    std::vector<pugi::xml_node> r;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (ЭлементИз(c, имена))
            r.push_back(c);
    return r;
}

// Swaps whatever follows the last slash: "A/B/Areas" with the step "Contours" gives
// "A/B/Contours". A path without a slash becomes the step alone.
QString последнийШагНа(const QString& путь, const QString& шаг) {
    const qsizetype i = путь.lastIndexOf(u'/');
    return (i >= 0 ? путь.left(i + 1) : QString()) + шаг;
}

// доСтолбца is an exclusive limit. Passing the code column here keeps ordinary values out of it in
// a narrow table: with the codes in column 5, a value meant for column 5 or beyond is dropped.
void ячейка(TextGrid& grid, int r, int c, const QString& текст, int доСтолбца) {
    if (c < grid.cols() && c < доСтолбца)
        grid.setText(r, c, текст);
}

// A missing attribute leaves the cell as it was instead of blanking it.
void атрибутВЯчейку(TextGrid& grid, int r, int c, const pugi::xml_node& n, const char* атрибут, int доСтолбца) {
    if (hasAttribute(n, атрибут))
        ячейка(grid, r, c, attributeText(n, атрибут), доСтолбца);
}

// The code by which the document's spatial elements refer to a declared system.
QString кодСистемы(const pugi::xml_node& система, bool полностью) {
    // With полностью set, "CsId" is preferred and "Cs_Id" is the fallback; otherwise only "Cs_Id"
    // is read. The callers test for the same attributes before they store the result.
    if (полностью && hasAttribute(система, "CsId"))
        return attributeText(система, "CsId");
    return attributeText(система, "Cs_Id");
}

// One declared system into row r: name, description and its dimensions; the code into the
// code column. `описание`: column 2 takes the system's description (the table's column 2 is not
// the zone code of generation 8, which a description is not).
void системаВСтроку(TextGrid& grid, int r, const pugi::xml_node& система, int графаКода, bool полностью,
                    bool описание) {
    атрибутВЯчейку(grid, r, 1, система, "Name", графаКода);
    if (hasAttribute(система, "Cs_Id") || (полностью && hasAttribute(система, "CsId")))
        grid.setText(r, графаКода, кодСистемы(система, полностью));
    // The short form ends here, with just the name and the code in the row.
    if (!полностью)
        return;
    if (описание)
        атрибутВЯчейку(grid, r, 2, система, "Description", графаКода);
    int k = 0;
    for (pugi::xml_node d = система.first_child(); d; d = d.next_sibling()) {
        if (d.type() != pugi::node_element)
            continue;
        // The first child element fills columns 3 to 6 and the second 7 to 10, each cut off at the
        // code column. k counts elements only, so text or comments between them do not shift the
        // columns.
        const int первая = k == 0 ? 3 : 7;
        атрибутВЯчейку(grid, r, первая, d, "Name", графаКода);
        атрибутВЯчейку(grid, r, первая + 1, d, "Lowerbound", графаКода);
        атрибутВЯчейку(grid, r, первая + 2, d, "Upperbound", графаКода);
        атрибутВЯчейку(grid, r, первая + 3, d, "Tolerance", графаКода);
        ++k;
    }
}

// A blank last row is reused, so a table that starts with one does not keep a gap; otherwise a row
// is appended. Either way the result is the index of the last row.
int строкаДляСистемы(TextGrid& grid) {
    if (!СтрокаПустая(&grid, grid.rows() - 1))
        grid.setRows(grid.rows() + 1);
    return grid.rows() - 1;
}

// Writes the name of the parcel's coordinate system. It gathers the parcel's spatial elements,
// then takes the first one whose system code is found in the table's code column, so the codes
// have to be in the table before this can match anything.
void системаРаздела(СведенияВторого& с, const pugi::xml_node& участок, int элемент) {
    СредаПлана& среда = с.г.среда();
    const int d = среда.описания().НомерЗакладки(QStringLiteral("ИДСистемыКоординат"));
    TextGrid* grid = d < 0 ? nullptr : среда.план().grid(НомерЭлемента(1, d));
    if (!grid)
        return;
    // The code column the run added, else the table's own last column of a full layout.
    const int графаКода = с.столбцовСистем >= 0 ? с.столбцовСистем : (grid->cols() >= 12 ? grid->cols() - 1 : -1);
    // Without a usable code column nothing can be matched, and the field keeps its value.
    if (графаКода < 0 || графаКода >= grid->cols())
        return;
    // The order of names is the order of preference: the parcel's own spatial elements come before
    // those found inside its contours, and parts come last.
    std::vector<pugi::xml_node> кандидаты;
    for (const char16_t* имя : {u"EntitySpatial", u"Entity_Spatial", u"Contours", u"SubParcels"})
        for (const pugi::xml_node& c : дети(участок, {имя})) {
            if (QStringView(имя) == u"EntitySpatial" || QStringView(имя) == u"Entity_Spatial") {
                кандидаты.push_back(c);
                continue;
            }
            // Only the first child of the container is opened, for example the first contour in
            // "Contours"; the spatial elements of later ones are not considered.
            const pugi::xml_node первый = c.first_child();
            for (const pugi::xml_node& e : дети(первый, {u"Entity_Spatial", u"EntitySpatial"}))
                кандидаты.push_back(e);
        }
    for (const pugi::xml_node& e : кандидаты) {
        // A candidate that names no system matches no row.
        if (!hasAttribute(e, "EntSys") && !hasAttribute(e, "Ent_Sys"))
            continue;
        const QString код = hasAttribute(e, "EntSys") ? attributeText(e, "EntSys") : attributeText(e, "Ent_Sys");
        for (int r = 1; r < grid->rows(); ++r)
            if (grid->text(r, графаКода) == код) {
                // The field takes the name from column 1, not the code, and the first match ends
                // the search.
                вПоле(среда, элемент, grid->text(r, 1));
                return;
            }
    }
}

// Composes the area text in one of two ways. With an empty обозначение it reads the area at path P
// and appends the list of contour areas; otherwise it reads only the area of запись, without
// contours.
void площадьВторого(СведенияВторого& с, const pugi::xml_node& участок, const QString& ключ, const QString& P,
                    const QString& обозначение, const pugi::xml_node& запись, int элемент, int экземпляр) {
    СредаПлана& среда = с.г.среда();
    const bool простая = ключ == u"УУПлощадьЗемУч";
    // The key УУПлощадьЗемУч is redirected: its value goes to УУПлощадьКадастрЗемУ instead of its
    // own field. That is why the main loop skips УУПлощадьКадастрЗемУ in the old layout, where the
    // generic copy could otherwise replace the value.
    const int цель = простая ? номерПоля(среда, QStringLiteral("УУПлощадьКадастрЗемУ"), экземпляр) : элемент;
    QString A;
    QStringList контуры;
    const auto текст = [&с](const pugi::xml_node& n, bool безПогрешности) {
        return с.старое ? ПлощадьСЕдиницей(n, true, безПогрешности) : ЕдиницаПлощадиТекст(n, true, безПогрешности);
    };
    if (обозначение.isEmpty()) {
        A = текст(НайтиУзелПоИмени(участок, P, 0), простая);
        // "Contours" is looked up as a sibling of the last step of P, so the path needs no entry
        // of its own.
        const pugi::xml_node список = НайтиУзелПоИмени(участок, последнийШагНа(P, QStringLiteral("Contours")), 0);
        // An entry is the contour's number in brackets followed by its area text. In the old
        // layout a contour without "Number_PP" is passed over; in the newer one it is listed
        // regardless.
        for (const pugi::xml_node& K : дети(список, {u"Contour"}))
            for (const pugi::xml_node& M : дети(K, {u"Areas"}))
                if (!с.старое || hasAttribute(K, "Number_PP"))
                    контуры << u'(' + attributeText(K, "Number_PP") + QStringLiteral(") ") + текст(M, простая);
    } else {
        // The child's name depends on the layout, and only the first match counts. With none, A
        // stays empty.
        const std::vector<pugi::xml_node> площади = дети(запись, {с.старое ? u"Areas" : u"Area"});
        if (!площади.empty())
            A = текст(площади.front(), false);
    }
    QString значение = A;
    if (!контуры.isEmpty())
        // A blank between the parcel's area and the contours' list, as the 2015 extracts write it:
        // "2345 кв.м в т.ч.:", never "2345 кв.мв т.ч.:".
        значение += QStringLiteral(" в т.ч.:") + перевод + контуры.join(перевод) + перевод + перевод;
    // There is no test for empty text here: whatever was assembled replaces the field's earlier
    // value.
    вПоле(среда, цель, значение);
}

// Joins all "Utilization" elements into one string. A kind with text T and code K, having the
// document D, gives "T (K), D", and a following kind is set off by "; ".
void использованиеТекстом(СведенияВторого& с, const pugi::xml_node& участок, int элемент) {
    QString S;
    for (const pugi::xml_node& u : дети(участок, {u"Utilization"})) {
        if (hasAttribute(u, "Kind")) {
            if (!S.isEmpty())
                S += QStringLiteral("; ");
            const QString код = attributeText(u, "Kind");
            S += ТекстКлассификатора(код, QStringLiteral("dUtilizations")) + QStringLiteral(" (") + код + u')';
        }
        // The test is by substring against everything collected so far, so a document wording that
        // already occurs inside a kind's name is left out as well as an exact repeat.
        if (hasAttribute(u, "ByDoc") && !S.contains(attributeText(u, "ByDoc"))) {
            if (!S.isEmpty())
                S += QStringLiteral(", ");
            S += attributeText(u, "ByDoc");
        }
    }
    вПоле(с.г.среда(), элемент, S);
}

void использованиеТаблицей(СведенияВторого& с, const pugi::xml_node& участок, int элемент) {
    СредаПлана& среда = с.г.среда();
    TextGrid* grid = среда.план().grid(элемент);
    if (!grid)
        return;
    for (const pugi::xml_node& u : дети(участок, {u"Utilization"})) {
        // A row is added only when column 1 of the last row is taken, so a blank row already
        // waiting at the end is filled first.
        if (!grid->text(grid->rows() - 1, 1).isEmpty())
            grid->setRows(grid->rows() + 1);
        const int r = grid->rows() - 1;
        if (hasAttribute(u, "Kind"))
            ячейка(*grid, r, 1, ТекстКлассификатора(attributeText(u, "Kind"), QStringLiteral("dUtilizations")), grid->cols());
        if (hasAttribute(u, "ByDoc"))
            ячейка(*grid, r, 2, attributeText(u, "ByDoc"), grid->cols());
    }
    const int last = grid->rows() - 1;
    // Drops a last row with nothing in columns 1 and 2. With 4 rows, last is 3 and setRows(3)
    // leaves rows 0 to 2. Row 0 is never removed, as last must be at least 1.
    if (last >= 1 && grid->isEmpty(last, 1) && (grid->cols() < 3 || grid->isEmpty(last, 2)))
        grid->setRows(last);
    НормализоватьЧислаТаблицы(среда.план(), среда.описания(), элемент);
}

// The permitted use in the fields of a generation that keeps kind and document apart: the
// kind of the parcel's first "Utilization" that names one ("Kind", through "dUtilizations"),
// marked as a use by the classifier of permitted uses (not by the land-use one) where the
// generation asks which; the documents ("ByDoc") of all of them, each once. The elements carry
// their values in attributes, so a field without a value to take keeps what it holds, and the
// field of the newer land-use classifier is never touched.
void использованиеПолями(СведенияВторого& с, const pugi::xml_node& участок, const QString& ключ, int элемент,
                         int экземпляр) {
    СредаПлана& среда = с.г.среда();
    const std::vector<pugi::xml_node> использования = дети(участок, {u"Utilization"});
    if (ключ == u"ОУВидИспользованияВид") {
        for (const pugi::xml_node& u : использования) {
            if (!hasAttribute(u, "Kind"))
                continue;
            const QString текст = ТекстКлассификатора(attributeText(u, "Kind"), QStringLiteral("dUtilizations"));
            // An empty classifier text ends the search at once: neither the marker nor the field
            // is written, and later elements are not tried.
            if (текст.isEmpty())
                return;
            // The marker field differs by version: 8 takes the classifier's text for "2", 6 takes
            // the literal "0", and other versions get no marker.
            const int версия = среда.ВерсияXML();
            if (версия == 8)
                вПоле(среда, номерПоля(среда, QStringLiteral("ОУВидИспользованияНовыйДАПр"), экземпляр),
                      ТекстКлассификатора(QStringLiteral("2"), QStringLiteral("dPermittedType")));
            else if (версия == 6)
                вПоле(среда, номерПоля(среда, QStringLiteral("ОУВидИспользованияНовыйДА"), экземпляр),
                      QStringLiteral("0"));
            вПоле(среда, элемент, текст);
            // Field availability is refreshed only for the two versions that have a marker, and
            // after both values are in place.
            if (версия == 6 || версия == 8)
                с.г.run().окно().ДоступностьПолей();
            return;
        }
        return;
    }
    // The main loop also routes ОУВидИспользованияВидНовый here. It matches neither branch, so
    // nothing is written, and being routed here also keeps it away from the generic copy.
    if (ключ == u"ОУВидИспользованияВидДок") {
        QString текст;
        for (const pugi::xml_node& u : использования) {
            const QString док = attributeText(u, "ByDoc");
            // Repeats are found by substring: once the text is "A, B", another "B" adds nothing.
            if (док.isEmpty() || текст.contains(док))
                continue;
            if (!текст.isEmpty())
                текст += QStringLiteral(", ");
            текст += док;
        }
        if (!текст.isEmpty())
            вПоле(среда, элемент, текст);
    }
}

// The numbers the parcel was formed from: the texts of the node's children joined by ", "; a
// node without children leaves the field.
void прежниеНомера(СведенияВторого& с, const pugi::xml_node& участок, const QString& P, int элемент) {
    const pugi::xml_node узел = НайтиУзелПоИмени(участок, P, 0);
    if (!узел || !узел.first_child())
        return;
    QStringList номера;
    // Text nodes count as well as elements, so a number written directly in the node is picked up,
    // while comments and processing instructions are not.
    for (pugi::xml_node c = узел.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element || c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            номера << nodeText(c);
    вПоле(с.г.среда(), элемент, номера.join(QStringLiteral(", ")));
}

void видУчастка(СведенияВторого& с, const pugi::xml_node& участок, const QString& P, int элемент) {
    const pugi::xml_node узел = НайтиУзелПоИмени(участок, P, 0);
    if (!узел)
        return;
    // The old layout always returns from this branch, even without the attribute. Only the newer
    // layout goes on to look for a "Name" element, whose text is then the classifier code.
    if (hasAttribute(узел, "Name") || с.старое) {
        if (hasAttribute(узел, "Name"))
            вПоле(с.г.среда(), элемент, ТекстКлассификатора(attributeText(узел, "Name"), QStringLiteral("dParcels")));
        return;
    }
    if (const pugi::xml_node имя = НайтиУзелПоИмени(узел, P + QStringLiteral("/Name"), 0))
        вПоле(с.г.среда(), элемент, ТекстКлассификатора(nodeText(имя), QStringLiteral("dParcels")));
}

// The fallback for keys without a reader of their own: copies an attribute or a node's text as it
// stands. Nothing is written when the path leads to no node.
void копия(СведенияВторого& с, const pugi::xml_node& участок, const QString& путь, const QString& P,
           const QString& обозначение, int элемент) {
    const pugi::xml_node узел = НайтиУзелПоИмени(участок, P, 0);
    if (!узел)
        return;
    СредаПлана& среда = с.г.среда();
    static const QString старыйНомер = QStringLiteral(
        "/Package/Federal/Cadastral_Regions/Cadastral_Region/Cadastral_Districts/Cadastral_District/Cadastral_Blocks/"
        "Cadastral_Block/Parcels/");
    // An imported part or entry puts its own designation where the parcel's number would go. The
    // comparison uses путь because P has the root name in front. The OffspringParcel forms are
    // needed since the main loop has already rewritten the path when the offspring flag is set.
    if (!обозначение.isEmpty() &&
        (путь == u"/Package/Cadastral_Blocks/Cadastral_Block/Parcels/Parcel/@CadastralNumber" ||
         путь == u"/Package/Cadastral_Blocks/Cadastral_Block/OffspringParcel/@CadastralNumber" ||
         путь == старыйНомер + QStringLiteral("Parcel/@CadastralNumber") ||
         путь == старыйНомер + QStringLiteral("OffspringParcel/@CadastralNumber"))) {
        вПоле(среда, элемент, обозначение);
        return;
    }
    const qsizetype at = P.indexOf(u'@');
    if (at >= 0) {
        // The text after "@" is the attribute name: ".../Parcel/@CadastralNumber" reads
        // "CadastralNumber". The byte array is a named local so that its constData pointer stays
        // valid for both calls below.
        const QByteArray имя = P.mid(at + 1).toUtf8();
        if (hasAttribute(узел, имя.constData()))
            вПоле(среда, элемент, attributeText(узел, имя.constData()));
        return;
    }
    // A path without "@" takes the node's text, and an empty text overwrites the field too.
    вПоле(среда, элемент, nodeText(узел));
}

// The declared size must match the list: with fewer names than 16 the remaining elements would be
// null pointers.
constexpr std::array<const char16_t*, 16> записьВторого{
    u"Code_KLADR", u"Code_OKATO", u"Postal_Code", u"Region", u"District", u"City", u"Locality", u"Street",
    u"Level1", u"Level2", u"Apartment", u"Level3", u"Urban_District", u"Soviet_Village", u"Note", u"Other"};

}  // namespace

// Fills two fields from one address: the readable text in ОУАдресЗемУч and the composed record in
// ОУАдрес. An address node without children leaves both as they were.
void АдресВторого(СведенияВторого& с, const pugi::xml_node& адрес, int экземпляр) {
    if (!адрес || !адрес.first_child())
        return;
    СредаПлана& среда = с.г.среда();
    const ЧастиАдреса части =
        ЧастиАдресаВыписки(адрес, {u"Code_OKATO", u"Code_KLADR", u"Postal_Code", u"Other", u"Note", u"OKATO", u"KLADR",
                                   u"OKTMO", u"PostalCode"});
    const QString текст = ТекстАдресаВыписки(части, {u"Code_OKATO", u"Code_KLADR"});
    // The text field keeps its value when no text results, whereas the record below is written
    // without such a test.
    if (!текст.isEmpty())
        вПоле(среда, номерПоля(среда, QStringLiteral("ОУАдресЗемУч"), экземпляр), текст);
    вПоле(среда, номерПоля(среда, QStringLiteral("ОУАдрес"), экземпляр),
          ЗаписьАдресаВыписки(части, записьВторого, среда.ВерсияXML()));
}

// Adds the code column to the coordinate systems table and enters the systems the document
// declares, so that системаРаздела can later resolve a parcel's code to a name.
void СписокСистемКоординат(СведенияВторого& с, int элемент) {
    СредаПлана& среда = с.г.среда();
    TextGrid* grid = среда.план().grid(элемент);
    // A non-negative столбцовСистем means the column is already in place, so a repeated call
    // during the run changes nothing. A table of 12 or more columns is left alone; there
    // системаРаздела uses its last column.
    if (!grid || с.столбцовСистем >= 0 || grid->cols() >= 12 || с.системы.вид == ОбъявленияСистем::Вид::Нет ||
        с.системы.узлы.empty())
        return;
    // The old column count doubles as the index of the new column: a table with columns 0 to 10
    // has the count 11, and the codes go into column 11.
    с.столбцовСистем = grid->cols();
    const int код = с.столбцовСистем;
    grid->setCols(код + 1);
    const bool описание = среда.описания().НомерГрафы(QStringLiteral("ИДСистемыКоординат"),
                                                      QStringLiteral("ИДСККодЗоны")) != 2;
    // A system the table holds already (the same name, and no other code in this run's code
    // column: a second import of one extract) gets no second row; its row takes the code by
    // which this document's plots refer to it.
    const auto строкаСистемы = [&](const pugi::xml_node& система, bool полностью) {
        const QString имя = attributeText(система, "Name").trimmed();
        const QString код = кодСистемы(система, полностью);
        // A system without a name never matches a row. Two systems with the same name but the
        // codes "1" and "2" do not match each other either, so they are not merged.
        for (int r = 1; !имя.isEmpty() && r < grid->rows(); ++r) {
            const QString свой = grid->text(r, с.столбцовСистем);
            if (grid->text(r, 1).trimmed() == имя && (свой.isEmpty() || свой == код))
                return r;
        }
        return -1;
    };
    const auto записать = [&](const pugi::xml_node& система, bool полностью, bool новаяСтрока) {
        // On a match only the code cell is updated; the name, description and dimensions already
        // in the row are kept.
        if (const int r = строкаСистемы(система, полностью); r > 0) {
            if (hasAttribute(система, "Cs_Id") || (полностью && hasAttribute(система, "CsId")))
                grid->setText(r, код, кодСистемы(система, полностью));
            return;
        }
        // Without новаяСтрока the present last row is written to, whatever it holds, instead of
        // looking for a blank one.
        системаВСтроку(*grid, новаяСтрока ? строкаДляСистемы(*grid) : grid->rows() - 1, система, код, полностью,
                       описание);
    };
    // The single form reads the short layout into the last row, while the list and block forms
    // read the full one into a free row. Calling front() relies on the empty-list test at the top.
    switch (с.системы.вид) {
    case ОбъявленияСистем::Вид::Список:
        for (const pugi::xml_node& система : с.системы.узлы)
            записать(система, true, true);
        НормализоватьЧислаТаблицы(среда.план(), среда.описания(), элемент);
        break;
    case ОбъявленияСистем::Вид::Один:
        записать(с.системы.узлы.front(), false, false);
        НормализоватьЧислаТаблицы(среда.план(), среда.описания(), элемент);
        break;
    case ОбъявленияСистем::Вид::Квартал:
        записать(с.системы.узлы.front(), true, true);
        break;
    case ОбъявленияСистем::Вид::Нет: break;
    }
}

// On separate tabs the parcel is read like any other. Otherwise the fields come from the main
// document's element, and the current parcel is passed along only to supply the rows of the
// ОУВидИспользованияXML table.
void СведенияОдногоИзНескольких(СведенияВторого& с, const pugi::xml_node& участок, bool наРазныеВкладки,
                                const std::function<XmlDocument()>& основной) {
    if (наРазныеВкладки) {
        ИмпортСведенийУчасткаНовый(с, участок);
        return;
    }
    // The flag is lowered for the nested call, so that its paths keep "Parcel" instead of
    // "OffspringParcel", and put back afterwards for the caller.
    const bool потомок = с.ИмпортПотомок;
    с.ИмпортПотомок = false;
    const XmlDocument документ = основной();
    ИмпортСведенийУчасткаНовый(с, документ.documentElement(), {}, {}, участок);
    с.ИмпортПотомок = потомок;
}

void УбратьГрафуКодовСистем(СведенияВторого& с) {
    if (с.столбцовСистем < 0)
        return;
    СредаПлана& среда = с.г.среда();
    const int d = среда.описания().НомерЗакладки(QStringLiteral("ИДСистемыКоординат"));
    // The column is cut only if the table is exactly one wider than remembered: with 11 stored it
    // must have 12 columns. A table whose width has changed in the meantime keeps all its columns.
    if (TextGrid* grid = d < 0 ? nullptr : среда.план().grid(НомерЭлемента(1, d)))
        if (grid->cols() == с.столбцовСистем + 1)
            grid->setCols(с.столбцовСистем);
    // The reset lets a later СписокСистемКоординат add the column again.
    с.столбцовСистем = -1;
}

// обозначение and запись describe a part or entry read in place of the whole parcel; both are
// empty for the parcel itself. текущий, when given, replaces участок for the table of uses only.
void ИмпортСведенийУчасткаНовый(СведенияВторого& с, const pugi::xml_node& участок, const QString& обозначение,
                                const pugi::xml_node& запись, const pugi::xml_node& текущий) {
    ГеометрияИмпорта& г = с.г;
    const QString раздел = г.раздел();
    const int экземпляр = ЭкземплярВкладки(г.run().окно().подписьВкладки());
    // Set before the null test, so the run counts as started even when there is no parcel to read.
    г.ИмпортНачат = true;
    if (!участок)
        return;
    СредаПлана& среда = г.среда();
    PlanDescriptions& описания = среда.описания();
    // Limited by both the field descriptions and the number of path entries, as d indexes the two
    // alike.
    const int всего = std::min(описания.fieldCount(), ЧислоЗакладок());
    for (int d = 0; d < всего; ++d) {
        QString путь = с.старое ? ЗаклПутьИмпортаСтарый(d) : ЗаклПутьИмпортаНовый(d);
        if (путь.isEmpty())
            continue;
        const QString разделПоля = описания.ЗаклРаздел(d);
        const bool исходные = разделПоля == u"ИсходныеДанные";
        if (разделПоля != раздел && !исходные)
            continue;
        // Source data fields are filled whatever section is current, and always in instance 1; the
        // section's own fields go to the instance of the selected tab.
        const int элемент = НомерЭлемента(исходные ? 1 : экземпляр, d);
        // Two steps, because the first replacement also hits the plural: "Parcels/Parcel" becomes
        // "OffspringParcels/OffspringParcel", and the second turns it into
        // "Parcels/OffspringParcel".
        if (с.ИмпортПотомок)
            путь = путь.replace(QStringLiteral("Parcel"), QStringLiteral("OffspringParcel"))
                       .replace(QStringLiteral("OffspringParcels"), QStringLiteral("Parcels"));
        const QString P = с.ИмпортИмяКорня + путь;
        // From here the key alone picks the reader. Keys that end in continue leave their fields
        // untouched, and all those not named reach копия, so a key needing special treatment must
        // be tested before that last branch.
        const QString ключ = описания.ЗаклИмя(d);
        if (изСписка(ключ, {u"ОУПлощадьЗемУч", u"ОбразЧастиПлощадь", u"УУПлощадьЗемУч"}))
            площадьВторого(с, участок, ключ, P, обозначение, запись, элемент, экземпляр);
        else if (изСписка(ключ, {u"ОУСистемаКоординат", u"ИУЧастиСК", u"УУЧастиСК", u"ОЧЧастиСК"}))
            системаРаздела(с, участок, элемент);
        else if (ключ == u"ИДСистемыКоординат")
            СписокСистемКоординат(с, элемент);
        else if (изСписка(ключ, {u"ОУНомерЧастиЗемУч", u"ИУНомерЧастиЗемУч", u"УУНомерЧастГр", u"ОбразЧастиОЧ"}))
            continue;
        else if (ключ == u"ОУНаименованиеУ")
            видУчастка(с, участок, P, элемент);
        else if (изСписка(ключ, {u"ОУНомКадКвар", u"ИУНомерКвартала", u"УУНомерКвартала"})) {
            // The designation takes precedence over the parcel's own number, and a number that
            // yields no block leaves the field alone.
            const QString квартал = НомерКварталаИзНомера(
                !обозначение.isEmpty() ? обозначение : attributeText(участок, "CadastralNumber"));
            if (!квартал.isEmpty())
                вПоле(среда, элемент, квартал);
        } else if (ключ == u"ОУКатегорияЗемель") {
            // The category is stored as a code in the "Category" attribute and shown as its
            // dCategories text; without the attribute the field keeps its value.
            const pugi::xml_node узел = НайтиУзелПоИмени(участок, P, 0);
            if (hasAttribute(узел, "Category"))
                вПоле(среда, элемент, ТекстКлассификатора(attributeText(узел, "Category"), QStringLiteral("dCategories")));
        } else if (ключ == u"ОУВидИспользования")
            использованиеТекстом(с, участок, элемент);
        else if (ключ == u"ОУВидИспользованияXML")
            использованиеТаблицей(с, текущий ? текущий : участок, элемент);
        else if (изСписка(ключ, {u"ОУВидИспользованияВид", u"ОУВидИспользованияВидДок", u"ОУВидИспользованияВидНовый"}))
            использованиеПолями(с, участок, ключ, элемент, экземпляр);
        else if (ключ == u"ОУНомераЗемУч")
            прежниеНомера(с, участок, P, элемент);
        else if (с.старое && ключ == u"УУПлощадьКадастрЗемУ")
            continue;
        else if (ключ == u"ОУАдрес")
            АдресВторого(с, НайтиУзелПоИмени(участок, P, 0), экземпляр);
        else
            копия(с, участок, путь, P, обозначение, элемент);
    }
}
