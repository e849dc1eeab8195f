#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace pugi {
class xml_document;
}

// The plan tree of the exchange window: the plans the exchange log knows, under the groups
// "file" ("Межевые планы": a package formed or none yet) and "send" ("Отправленные").

// A plan node: key "<record index>k", the file-name part of the record's path as its text,
// the path as its tag, bold while the record has news.
struct УзелПлана {
    QString ключ;
    QString текст;
    QString тег;
    QString родитель;  // "file" or "send"
    bool жирный = false;
};

struct ДеревоПланов {
    bool журналДоступен = false;
    QList<УзелПлана> узлы;
    int файлов = 0;     // n: "file" children of all records
    int новых = 0;      // sent plans whose record has news
    int отправлено = 0; // non-empty "send" children of all records
    // The key of the node of the plan asked for (its path equal, exactly); empty when none.
    QString ключНайденного;
    // Information requests anywhere in the log ("requestGKN", "requestGRP"), and those with news.
    int запросовГКН = 0;
    int новыхГКН = 0;
    int запросовЕГРП = 0;
    int новыхЕГРП = 0;

    // The group captions after a build.
    QString подписьФайлов() const;
    QString подписьОтправленных() const;
    // The request groups: "Запросы сведений" (both kinds summed), "... из ГКН", "... из ЕГРП",
    // each followed by " (new / total)" once it has a request.
    QString подписьЗапросов() const;
    QString подписьЗапросовГКН() const;
    QString подписьЗапросовЕГРП() const;
};

// The records brought into shape, from the last to the first: a record without a path is
// dropped when it holds nothing, else shown as "Путь к файлу не указан или утерян"; a record
// with nothing gets an empty "file"; "file" goes where there is "send" or "plan"; an empty
// first "send" or "plan" goes (leaving an empty "file" when nothing else is left).
void НормализоватьЗаписиПланов(pugi::xml_document& журнал);

// The build over the shared log (loaded when needed): normalisation, then the nodes in the
// log's order.
ДеревоПланов ПостроитьДеревоПланов(const QString& find);

// The group keys of both trees' groups: they list nothing and open nothing.
bool КлючГруппы(const QString& ключ);

// The caption of the sent group once the last news of a plan has been viewed: the number after
// "(" becomes `новых`, the sent plans with news as the shared log now counts them
// (НовыхОтправленныхВЖурнале), or, without that count, that number less one, never below 0
// ("Отправленные (3 / 5)" becomes "Отправленные (2 / 5)"; a plan whose packages had news while
// it was not counted as new leaves "Отправленные (0 / 1)" as it is).
QString ПодписьОтправленныхБезНовости(const QString& подпись, std::optional<int> новых = std::nullopt);
// The sent plans with news in the shared log, counted as the build counts them (a record marked
// new counts once for each non-empty "send" it holds); nothing when the log is not loaded.
std::optional<int> НовыхОтправленныхВЖурнале();

// The remembered expand state of the groups "file", "send", "request", "requestGKN",
// "requestGRP" (section "Setting", key group + "expand"; "True" counts, anything else not).
std::array<bool, 5> ПрочитатьРазвернутостьГрупп();
// Stores the state of the groups "file" and "send".
void ЗаписатьРазвернутостьГрупп(bool файлы, bool отправленные);
// Stores the state of the request groups "request", "requestGKN", "requestGRP".
void ЗаписатьРазвернутостьЗапросов(bool запросы, bool гкн, bool егрп);

// The record index a plan key starts with ("12k" gives 12); -1 when it starts with no digit.
int НомерЗаписиКлюча(const QString& ключ);

// The file-name part and the folder part of a path ("/" and "\" both separate).
QString ИмяФайлаПути(const QString& путь);
QString ПапкаФайлаПути(const QString& путь);
