#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class НаборСправочников;
class ОписаниеПоддокумента;
class ЗначенияПоддокумента;

// Where the open takes the sub-document's text from: the owner of the description (its
// field qMain, or the last column of its grid kMain in row rowMain), or the copy that a
// request carries (items 1 and 5 of a ХранилищеПоддокументов row).
struct ИсточникПоддокумента {
    int qMain = 0;
    int kMain = 0;
    int rowMain = -1;
    struct Копия {
        QString описание;  // item 1: the descriptive text of the copied value
        QString текст;     // item 5: the copied sub-document, line breaks as "<ENTER>"
        // A copied table row: its cells by column key, which the print-only fields of those
        // columns take instead of the joined print text.
        QHash<QString, QString> ячейки;
    };
    std::optional<Копия> копия;
    int версияXML = 0;
    // ЗаполнитьЗаявлениеИзПлана: fills a new "StatementGKN" or "Parcel" from the plan.
    std::function<void(ОписаниеПоддокумента&, ЗначенияПоддокумента&)> заполнитьЗаявление;
};

struct РезультатОткрытия {
    // The message of a damaged text, or in settings mode of a password that cannot be read or
    // a damaged file of service addresses (shown once in a message box); "" when none.
    QString ошибка;
    // The stored text could not be read (it does not parse, or its root is of another kind):
    // the window opened empty, and its save keeps the stored text until data are entered.
    bool текстПоврежден = false;
    // Lines for the status bar (a pre-fill that is not available yet).
    QStringList замечания;
};

inline const QString СообщениеПоврежденТекст = QStringLiteral(
    "Возникла ошибка при открытии: сведения электронного документа повреждены. Для корректной работы программы "
    "введите данные заново.");

// The settings hold a password of older versions, which kept it encrypted under a built-in key.
inline const QString СообщениеСтарыйПароль = QStringLiteral(
    "Сохраненный ранее пароль записан в настройках в зашифрованном виде и не может быть прочитан. Введите "
    "пароль заново: при сохранении настроек он будет помещен в хранилище паролей, а прежняя запись удалена.");

// ОткрытьДокумент: the values of the window made afresh from the description and filled
// from the stored text (or, in settings mode, from the settings store); the defaults of a new
// sub-document when the text is empty. Sets the declarant choice and the unsaved mark.
РезультатОткрытия ОткрытьДокумент(ОписаниеПоддокумента& описание, ЗначенияПоддокумента& значения,
                                  const ИсточникПоддокумента& источник);

// ТекстПоКоду: the text a field shows for a code of the named classifier: "text (code)" for
// the document classifiers, "code - text" for entries flagged "1", the text otherwise; ""
// when the classifier has no such code.
QString ТекстПоКоду(const НаборСправочников& справочники, const QString& код, const QString& имя);

// ПереоткрытьДокумент: asks to save unsaved changes (the answer 2 is Cancel, which a failed
// save also gives) and otherwise opens the document again. True when it was reopened.
bool ПереоткрытьДокумент(const std::function<std::optional<int>()>& спроситьСохранение,
                         const std::function<void()>& открыть);
