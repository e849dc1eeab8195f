/*
 * Turns area elements of several extract layouts into display text. Each reader gathers the
 * children of an element into a ЗаписьПлощади, settles the unit either as a short name from its
 * code or as a classifier text, and hands the record to one shared formatter. The reader of an
 * "Areas" list first has to choose one entry by the priority of its area code. No state is kept
 * between calls.
 */
#include "extractimport/generations/AreaTexts.h"

#include "app/NumberText.h"
#include "model/ClassifierTable.h"
#include "model/DescriptionTables.h"
#include "xml/XmlNodes.h"

namespace {

const QString знак = QStringLiteral("±");

// The unit is repeated after the error: area 600, error 9 and "кв.м" give "600 кв.м ± 9 кв.м". The
// blank before the unit is written even when the unit is empty.
QString собрать(const ЗаписьПлощади& запись, const QString& единица, bool безПогрешности) {
    QString текст = ТекстЧисла(запись.площадь) + u' ' + единица;
    if (!безПогрешности)
        текст += u' ' + знак + u' ' + ТекстЧисла(запись.погрешность) + u' ' + единица;
    return текст;
}

// Whitespace and comments between tags do not count as children, and a null node gives false.
bool естьДочерниеЭлементы(const pugi::xml_node& узел) {
    for (pugi::xml_node c = узел.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            return true;
    return false;
}

}  // namespace

QString КраткаяЕдиницаПлощади(const QString& код) {
    if (код == u"055")
        return QStringLiteral("кв.м");
    if (код == u"059")
        return QStringLiteral("га");
    return {};
}

// The numbers are the levels that ПлощадьСЕдиницей tries in turn, lowest first. A new level would
// also need the upper limit of that loop raised.
int ПриоритетКодаПлощади(const QString& код) {
    if (код == u"009")
        return 1;
    if (код == u"007")
        return 2;
    if (код == u"002")
        return 3;
    if (код == u"008")
        return 4;
    return 5;
}

QString ПлощадьСЕдиницей(const pugi::xml_node& площади, bool сЕдиницами, bool безПогрешности) {
    // The child test also guarantees at least one record below, which the final dereference relies
    // on.
    if (!площади || !естьДочерниеЭлементы(площади))
        return {};
    std::vector<ЗаписьПлощади> записи;
    for (pugi::xml_node entry = площади.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element)
            continue;
        // A fresh record per entry keeps priority 0 unless an AreaCode child is met, and a
        // repeated child overwrites the earlier value.
        ЗаписьПлощади запись;
        for (pugi::xml_node c = entry.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element)
                continue;
            const QString имя = localName(c);
            if (имя == u"AreaCode")
                запись.приоритет = ПриоритетКодаПлощади(nodeText(c));
            else if (имя == u"Area")
                запись.площадь = ЧислоСЗапятой(nodeText(c));
            else if (имя == u"Unit")
                запись.единица = сЕдиницами ? nodeText(c) : QString();
            else if (имя == u"Innccuracy")
                запись.погрешность = ЧислоСЗапятой(nodeText(c));
        }
        записи.push_back(запись);
    }
    const ЗаписьПлощади* выбранная = nullptr;
    // Priorities lie between 0 and 5, so level 5 at the latest finds an entry. Codes "008" and
    // "007" have priorities 4 and 2: level 1 finds nothing and level 2 takes the second entry.
    // Within a level document order decides, and an entry without a code competes at level 1.
    for (int уровень = 1; уровень <= 5 && !выбранная; ++уровень)
        for (const ЗаписьПлощади& запись : записи)
            if (запись.приоритет == 0 || запись.приоритет == уровень) {
                // The pointer stays valid because the vector no longer grows after the reading
                // loop.
                выбранная = &запись;
                break;
            }
    return собрать(*выбранная, КраткаяЕдиницаПлощади(выбранная->единица), безПогрешности);
}

QString ПлощадьСЕдиницей2015(const pugi::xml_node& площадь, bool сЕдиницами, bool безПогрешности) {
    if (!площадь)
        return {};
    ЗаписьПлощади запись;
    // Distinguishes a missing error from an error of 0: the former drops the "±" part, the latter
    // is printed.
    bool естьПогрешность = false;
    for (pugi::xml_node c = площадь.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const QString имя = localName(c);
        if (имя == u"Area") {
            запись.площадь = ЧислоСЗапятой(nodeText(c));
        } else if (имя == u"Unit") {
            // Without units the code stays empty, and КраткаяЕдиницаПлощади turns that into an
            // empty name.
            запись.единица = сЕдиницами ? nodeText(c) : QString();
        } else if (имя == u"Inaccuracy" || имя == u"Innccuracy") {
            естьПогрешность = true;
            запись.погрешность = ЧислоСЗапятой(nodeText(c));
        }
    }
    return собрать(запись, КраткаяЕдиницаПлощади(запись.единица), безПогрешности || !естьПогрешность);
}

QString ЕдиницаПлощадиТекст(const pugi::xml_node& площадь, bool сЕдиницами, bool безПогрешности,
                            const НаборСправочников* справочники) {
    if (!площадь || !естьДочерниеЭлементы(площадь))
        return {};
    ЗаписьПлощади запись;
    for (pugi::xml_node c = площадь.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const QString имя = localName(c);
        // The unit is already a classifier text when stored, so it goes to the formatter without
        // the short-name step used by the other two readers.
        if (имя == u"Area")
            запись.площадь = ЧислоСЗапятой(nodeText(c));
        else if (имя == u"Unit")
            запись.единица = сЕдиницами ? ТекстКлассификатора(nodeText(c), QStringLiteral("dUnit"), справочники) : QString();
        else if (имя == u"Innccuracy")
            запись.погрешность = ЧислоСЗапятой(nodeText(c));
    }
    return собрать(запись, запись.единица, безПогрешности);
}

QString ТекстКлассификатора(const QString& код, const QString& имя, const НаборСправочников* справочники) {
    return справочники ? справочники->НайтиВКлассификатореТекст(код, имя) : НайтиВКлассификатореТекст(код, имя);
}
