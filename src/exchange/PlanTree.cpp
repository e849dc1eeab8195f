/*
 * Turns the shared exchange log into tree nodes and the counters behind the group captions, and
 * remembers which groups are expanded. A build first normalises the records, which changes the
 * loaded document itself, and only then numbers and counts them. A node's key therefore holds the
 * record's index after normalisation, and НомерЗаписиКлюча reads it back; it fits only while the
 * records keep their number and order. Counting the news again runs the whole build, normalisation
 * included.
 */
#include <QSet>

#include <algorithm>
#include <cstring>

#include "exchange/PlanTree.h"
#include "exchange/LogNodes.h"

#include "app/Globals.h"
#include "exchange/ExchangeLog.h"
#include "platform/SettingsStore.h"

namespace {

const char* const ПутьУтерян = "Путь к файлу не указан или утерян";



pugi::xml_node пустойФайл(pugi::xml_node record) { return record.append_child("file"); }

// The order of the steps matters, since each relies on what the earlier ones left. The record
// itself may be removed, so its handle must not be used after the call.
void нормализовать(pugi::xml_node record) {
    // pugixml gives an empty string, not null, for a missing attribute, so the first character can
    // be read either way.
    const char* path = record.attribute("path").value();
    if (path[0] == '\0') {
        if (!record.first_child()) {
            record.parent().remove_child(record);
            return;
        }
        // Setting a value on a missing attribute does nothing in pugixml, so it has to be added
        // first.
        if (!record.attribute("path"))
            record.append_attribute("path");
        record.attribute("path").set_value(ПутьУтерян);
    }
    if (!record.first_child()) {
        пустойФайл(record);
        return;
    }
    // The child is looked up again on each pass because a removed node's handle is no longer
    // valid. This runs before the empty "send" is tested: a record with "file" and one empty
    // "send" loses both and ends with a new, empty "file".
    if (record.child("file") && (record.child("send") || record.child("plan")))
        while (const pugi::xml_node file = record.child("file"))
            record.remove_child(file);
    if (const pugi::xml_node send = record.child("send"); send && !send.first_child()) {
        if (!record.child("plan") && !record.child("file"))
            пустойФайл(record);
        record.remove_child(send);
    }
    // Comes after "send" so that the two work together: with both empty, "send" goes first without
    // a replacement because "plan" is still there, then "plan" is replaced by an empty "file".
    if (const pugi::xml_node plan = record.child("plan"); plan && !plan.first_child()) {
        if (!record.child("send") && !record.child("file"))
            пустойФайл(record);
        record.remove_child(plan);
    }
}

}  // namespace

QString ДеревоПланов::подписьФайлов() const {
    return QStringLiteral("Межевые планы (") + QString::number(файлов) + u')';
}

QString ДеревоПланов::подписьОтправленных() const {
    return QStringLiteral("Отправленные (") + QString::number(новых) + QStringLiteral(" / ") + QString::number(отправлено) + u')';
}

namespace {

QString подписьГруппыЗапросов(const QString& подпись, int новых, int всего) {
    if (всего <= 0)
        return подпись;
    return подпись + QStringLiteral(" (") + QString::number(новых) + QStringLiteral(" / ") + QString::number(всего) + u')';
}

}  // namespace

QString ДеревоПланов::подписьЗапросов() const {
    return подписьГруппыЗапросов(QStringLiteral("Запросы сведений"), новыхГКН + новыхЕГРП, запросовГКН + запросовЕГРП);
}

QString ДеревоПланов::подписьЗапросовГКН() const {
    return подписьГруппыЗапросов(QStringLiteral("Запросы сведений из ГКН"), новыхГКН, запросовГКН);
}

QString ДеревоПланов::подписьЗапросовЕГРП() const {
    return подписьГруппыЗапросов(QStringLiteral("Запросы сведений из ЕГРП"), новыхЕГРП, запросовЕГРП);
}

void НормализоватьЗаписиПланов(pugi::xml_document& журнал) {
    const pugi::xpath_node_set records = журнал.select_nodes(("//" + имяЗаписиПлана()).constData());
    // The index is compared before it is lowered, so the unsigned counter goes from size - 1 down
    // to 0, and an empty set gives no pass.
    for (size_t i = records.size(); i-- > 0;)
        нормализовать(records[i].node());
}

ДеревоПланов ПостроитьДеревоПланов(const QString& find) {
    ДеревоПланов tree;
    ЖурналОбмена& log = ЖурналОбмена::общий();
    if (!log.ЖурналОбменаЗагружен(true))
        return tree;
    tree.журналДоступен = true;
    pugi::xml_document& document = *log.документ();
    НормализоватьЗаписиПланов(document);
    // Selected anew, since normalisation may have removed records and the keys must count only
    // those that remain.
    const pugi::xpath_node_set records = document.select_nodes(("//" + имяЗаписиПлана()).constData());
    for (size_t i = 0; i < records.size(); ++i) {
        const pugi::xml_node record = records[i].node();
        const QString path = QString::fromUtf8(record.attribute("path").value());
        const bool news = std::strcmp(record.attribute("new").value(), "1") == 0;
        const QString key = QString::number(i) + u'k';
        bool shown = false;
        for (const pugi::xml_node& child : record.children()) {
            // An empty "file" still counts, as it stands for a plan with no package yet; other
            // children must hold something.
            if (!child.first_child() && !ЭтоУзел(child, "file"))
                continue;
            QString parent;
            if (ЭтоУзел(child, "file")) {
                ++tree.файлов;
                parent = QStringLiteral("file");
            } else if (ЭтоУзел(child, "send")) {
                ++tree.отправлено;
                tree.новых += news;
                parent = QStringLiteral("send");
            } else {
                // "plan" and anything else: no group shows them.
                continue;
            }
            // A record gets one node, under the group of its first counted child, while the
            // counters take every child: a new record with two filled "send" children gives one
            // node but adds 2 to both `отправлено` and `новых`.
            if (!shown) {
                shown = true;
                tree.узлы.append({key, ИмяФайлаПути(path), path, parent, news});
            }
            // When several shown records have the same path, the last one gives the key.
            if (!find.isEmpty() && path == find)
                tree.ключНайденного = key;
        }
    }
    // Requests only feed the counters and get no nodes here; unlike "send", an empty one counts
    // too.
    for (const pugi::xpath_node& request : document.select_nodes("//requestGKN | //requestGRP")) {
        const bool gkn = ЭтоУзел(request.node(), "requestGKN");
        const bool news = std::strcmp(request.node().attribute("new").value(), "1") == 0;
        ++(gkn ? tree.запросовГКН : tree.запросовЕГРП);
        (gkn ? tree.новыхГКН : tree.новыхЕГРП) += news;
    }
    return tree;
}

bool КлючГруппы(const QString& ключ) {
    static const QSet<QString> groups{QStringLiteral("file"),    QStringLiteral("send"),       QStringLiteral("plan"),
                                      QStringLiteral("request"), QStringLiteral("requestGKN"), QStringLiteral("requestGRP")};
    return groups.contains(ключ);
}

QString ПодписьОтправленныхБезНовости(const QString& подпись, std::optional<int> новых) {
    const qsizetype open = подпись.indexOf(u'(');
    const qsizetype slash = подпись.indexOf(u'/');
    // Also covers a caption without "/": `slash` is then -1, below any found `open`.
    if (open < 0 || slash < open)
        return подпись;
    bool ok = false;
    const int count = подпись.mid(open + 1, slash - open - 1).trimmed().toInt(&ok);
    if (!ok)
        return подпись;
    // For "Отправленные (3 / 5)" the text between "(" and "/" is "3 ", read as 3, so 2 is left;
    // the tail from "/" on is kept as it was.
    const int left = новых ? *новых : count - 1;
    return QStringLiteral("Отправленные (") + QString::number(std::max(left, 0)) + u' ' + подпись.mid(slash);
}

std::optional<int> НовыхОтправленныхВЖурнале() {
    // Checked first because the build would load the log by itself, and a log not loaded must give
    // no count rather than 0.
    if (!ЖурналОбмена::общий().документ())
        return std::nullopt;
    // Counted as the tree counts them, so that the caption says what the tree shows.
    return ПостроитьДеревоПланов(QString()).новых;
}

std::array<bool, 5> ПрочитатьРазвернутостьГрупп() {
    std::array<bool, 5> state{};
    // The order is that of the returned array, which callers read by position.
    const char* groups[] = {"file", "send", "request", "requestGKN", "requestGRP"};
    for (size_t i = 0; i < state.size(); ++i) {
        const QString value = SettingsStore::value(QStringLiteral("Setting"), QString::fromLatin1(groups[i]) + QStringLiteral("expand"),
                                                   QStringLiteral("0"));
        // A non-zero number such as "-1" counts as expanded too; "False" is no number, so toInt
        // gives 0.
        state[i] = value.compare(u"True", Qt::CaseInsensitive) == 0 || (value.toInt() != 0);
    }
    return state;
}

namespace {

void записатьРазвернутость(const char* группа, bool on) {
    SettingsStore::setValue(QStringLiteral("Setting"), QString::fromLatin1(группа) + QStringLiteral("expand"),
                            on ? QStringLiteral("True") : QStringLiteral("False"));
}

}  // namespace

void ЗаписатьРазвернутостьГрупп(bool файлы, bool отправленные) {
    записатьРазвернутость("file", файлы);
    записатьРазвернутость("send", отправленные);
}

void ЗаписатьРазвернутостьЗапросов(bool запросы, bool гкн, bool егрп) {
    записатьРазвернутость("request", запросы);
    записатьРазвернутость("requestGKN", гкн);
    записатьРазвернутость("requestGRP", егрп);
}

int НомерЗаписиКлюча(const QString& ключ) {
    qsizetype digits = 0;
    // isDigit also accepts digits of other scripts, hence the limit to ASCII.
    while (digits < ключ.size() && ключ[digits].isDigit() && ключ[digits].unicode() < 128)
        ++digits;
    if (digits == 0)
        return -1;
    bool ok = false;
    const int n = ключ.left(digits).toInt(&ok);
    // A number too large for int gives -1 as well, just like a group key such as "send".
    return ok ? n : -1;
}

QString ИмяФайлаПути(const QString& путь) {
    const qsizetype slash = std::max(путь.lastIndexOf(u'/'), путь.lastIndexOf(u'\\'));
    // Without a separator `slash` is -1, so mid(0) returns the whole path.
    return путь.mid(slash + 1);
}

QString ПапкаФайлаПути(const QString& путь) {
    const qsizetype slash = std::max(путь.lastIndexOf(u'/'), путь.lastIndexOf(u'\\'));
    // "/a.xml" gives an empty folder, the same as a bare "a.xml".
    return slash < 0 ? QString() : путь.left(slash);
}
