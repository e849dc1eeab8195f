#include "import/CoordinateTextReaders.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "geometry/InsertOptions.h"
#include "import/CoordinateTextFile.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

// The lines of the file, or nothing after the engineer was told why it cannot be read.
std::optional<QStringList> СтрокиФайлаИмпорта(const QString& path) {
    QString error;
    auto lines = ТекстФайлаКоординат::Строки(path, error);
    if (!lines) {
        statusSink().showStatus(QStringLiteral("Импорт не выполнен."));
        prompter().message(ТекстФайлаКоординат::ТекстОшибки(path, error), MessageButtons::Ok, MessageIcon::Warning,
                           НазваниеПрограммы);
    }
    return lines;
}

double ЧислоПоля(const QString& field) {
    QString text = field;
    text.replace(u',', u'.');
    return ЧислоТекста(text);
}

class НетДиалогаТекста final : public ДиалогИмпортаТекста {
public:
    std::optional<НастройкиИмпортаТекста> Показать(int, bool) override {
        prompter().message(QStringLiteral("Окно параметров импорта текста пока недоступно."), MessageButtons::Ok,
                           MessageIcon::Warning, НазваниеПрограммы);
        return std::nullopt;
    }
};

ДиалогИмпортаТекста*& установленныйДиалогТекста() {
    static ДиалогИмпортаТекста* dialog = nullptr;
    return dialog;
}

}  // namespace


ИтогЧтения ЧтениеТахеометра::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    const auto lines = СтрокиФайлаИмпорта(path);
    if (!lines)
        return ИтогЧтения::Завершено;
    ПрочитатьСтроки(*lines, run);
    return ИтогЧтения::Продолжить;
}

void ЧтениеТахеометра::ПрочитатьСтроки(const QStringList& lines, ПрогонИмпортаТочек& run) const {
    run.Набор.ТочкиЧертежа.reserve(run.Набор.ТочкиЧертежа.size() + static_cast<size_t>(lines.size()));
    for (QString line : lines) {
        line.replace(u',', u'.');
        УбратьДвойныеПробелы(line);
        if (ОбрезатьПробелы(line).isEmpty() || !line.contains(u' '))
            continue;
        const QStringList fields = line.split(u' ');
        if (fields.size() < m_полей)
            continue;
        const int d = m_первое - 1;
        run.ДобавитьТочку(ЧислоТекста(fields[d + 1]), ЧислоТекста(fields[d + 2]), fields[d]);
    }
}

ИтогЧтения ЧтениеCSV::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    const auto lines = СтрокиФайлаИмпорта(path);
    if (!lines)
        return ИтогЧтения::Завершено;
    ПрочитатьСтроки(*lines, run);
    return ИтогЧтения::Продолжить;
}

void ЧтениеCSV::ПрочитатьСтроки(const QStringList& lines, ПрогонИмпортаТочек& run) const {
    QChar separator;
    for (const QString& line : lines) {
        if (line.contains(u'\t')) {
            separator = u'\t';
            break;
        }
    }
    if (separator.isNull()) {
        for (const QString& line : lines) {
            if (line.contains(u';')) {
                separator = u';';
                break;
            }
        }
    }
    if (separator.isNull()) {
        prompter().message(НетРазделителя, MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
        return;
    }
    run.Набор.ТочкиЧертежа.reserve(run.Набор.ТочкиЧертежа.size() + static_cast<size_t>(lines.size()));
    for (const QString& line : lines) {
        if (ОбрезатьПробелы(line).isEmpty() || !line.contains(separator))
            continue;
        const QStringList fields = line.split(separator);
        run.ДобавитьТочку(ЧислоПоля(fields[0]), ЧислоПоля(fields[1]), QString());
    }
}

ДиалогИмпортаТекста& диалогИмпортаТекста() {
    static НетДиалогаТекста none;
    ДиалогИмпортаТекста* installed = установленныйДиалогТекста();
    return installed ? *installed : none;
}

void УстановитьДиалогИмпортаТекста(ДиалогИмпортаТекста* dialog) { установленныйДиалогТекста() = dialog; }

ИтогЧтения ЧтениеТекста::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    const int numbering = run.Параметры.ИмпортНумерация;
    const auto settings = диалогИмпортаТекста().Показать(0, numbering == 0 || numbering == 2);
    if (!settings) {
        statusSink().showStatus(QStringLiteral("Импорт не выполнен."));
        return ИтогЧтения::Завершено;
    }
    const auto lines = СтрокиФайлаИмпорта(path);
    if (!lines)
        return ИтогЧтения::Завершено;
    ПрочитатьСтроки(*lines, *settings, run);
    return ИтогЧтения::Продолжить;
}

void ЧтениеТекста::ПрочитатьСтроки(const QStringList& lines, const НастройкиИмпортаТекста& settings,
                                   ПрогонИмпортаТочек& run) {
    const ПараметрыВставки& options = run.Параметры;
    const QString prefix = options.ИмпортПрефиксН == 1 || options.ИмпортПрефиксН == 2 ? QStringLiteral("н") : QString();
    int widest = 0;
    for (int column : settings.Столбцы)
        widest = qMax(widest, column);
    const QChar s = settings.Разделитель;
    QString contourKey;
    int k = 0;
    run.Набор.ТочкиЧертежа.reserve(run.Набор.ТочкиЧертежа.size() + static_cast<size_t>(lines.size()));
    const auto field = [](const QStringList& fields, int column) {
        return column > 0 && column <= fields.size() ? fields[column - 1] : QString();
    };
    for (QString line : lines) {
        if (settings.БезНачальныхПробелов) {
            qsizetype blanks = 0;
            while (blanks < line.size() && line.at(blanks) == u' ')
                ++blanks;
            line.remove(0, blanks);
        }
        if (settings.ПробелыКакОдин)
            УбратьДвойныеПробелы(line);
        QStringList fields;
        if (!ОбрезатьПробелы(line).isEmpty() && line.contains(s))
            fields = line.split(s);
        if (fields.isEmpty() || fields.size() < widest) {
            contourKey = line;
            run.НачатьКонтур();
            continue;
        }
        ++k;
        QString d;
        if (options.ИмпортНумерация == 1 && settings.СОбозначениями) {
            if (settings.Столбцы[0] > 0)
                d = field(fields, settings.Столбцы[0]);
            if (ОбрезатьПробелы(d).isEmpty())
                d = prefix + QString::number(k);
            else if (options.ИмпортПрефиксН == 2 && !d.startsWith(u'н'))
                d = QStringLiteral("н") + d;
        } else {
            d = prefix + QString::number(k);
        }
        if (options.ИмпортНумерация == 0)
            d.clear();
        if (d.size() > 1 && d.startsWith(u'"'))
            d.remove(0, 1);
        if (d.size() > 1 && d.endsWith(u'"'))
            d.chop(1);
        ТочкаЧертежа& point = run.ДобавитьТочку(ЧислоПоля(field(fields, settings.Столбцы[1])),
                                                 ЧислоПоля(field(fields, settings.Столбцы[2])), ОбрезатьПробелы(d));
        point.КлючКонтура = contourKey;
    }
}
