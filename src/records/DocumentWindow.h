#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "platform/Service.h"

class TextGrid;

// One candidate of a copy of a sub-document value (ХранилищеПоддокументов).
struct ЗаписьХранилища {
    QString ТекстДокумента;   // print text, shown in the chooser
    qint32 НомерЗаписи = 0;   // description index of the source; negated in a sub-document window
    qint32 НомерВкладки = 0;  // source tab (from 1); negated in a sub-document window
    qint32 НомерСтроки = -1;  // source grid row (from 1); -1 for a whole field
    QString XMLДокумента;     // the candidate's XML
    QString ОкноИсточника;    // caption of the sub-document window; empty for the main window
    QString НадписьИсточника; // caption of the source in the sub-document window
};

// A window whose fields and tables the copy of document details reads: the main window
// over the plan, or a sub-document window. Description items are texts as the descriptions
// hold them; element numbers are (instance - 1) * 1000 + description index.
class DocumentWindow {
public:
    struct Вкладка {
        QString ключ;     // Tag: the section key (main window) or kind code of the tab
        QString подпись;  // caption, "(n)" from the second instance on
    };

    virtual ~DocumentWindow() = default;

    // Whether this is the main window (Form1).
    virtual bool главное() const = 0;
    // The window caption (for a sub-document window: ОкноИсточника).
    virtual QString заголовок() const = 0;

    // Field records.
    virtual int числоПолей() const = 0;
    virtual QString разделПоля(int i) const = 0;
    virtual QString ключПоля(int i) const = 0;
    virtual QString подписьПоля(int i) const = 0;
    virtual QString видПоля(int i) const = 0;
    virtual QString сПодобъектами(int i) const = 0;
    virtual QString ссылкаПоля(int i) const = 0;
    // Column records.
    virtual int числоГраф() const = 0;
    virtual QString таблицаГрафы(int c) const = 0;
    virtual QString ключГрафы(int c) const = 0;
    virtual QString редакторГрафы(int c) const = 0;
    virtual QString ссылкаГрафы(int c) const = 0;
    virtual std::optional<int> НомерНачальныйТаблицы(const QString& таблица) = 0;
    virtual int НомерГрафы(const QString& таблица, const QString& графа) = 0;

    // The tab strip, in order.
    virtual QList<Вкладка> вкладки() const = 0;
    // Whether instance m of the tab's section exists (the main window); always true in a
    // sub-document window.
    virtual bool экземплярЕсть(const QString& ключРаздела, int экземпляр) const = 0;
    // Whether the section of the selected tab may have several instances (main window).
    virtual bool выбранныйРазделПовторяемый() const = 0;

    // The value of a field; the grid of a table field (nullptr when it has none).
    virtual QString значение(int n) const = 0;
    virtual const TextGrid* таблица(int n) const = 0;

    // Редактирование with itsCopy: edits the target (the field pair, or the current grid
    // cell when both numbers are -1) in the sub-editor of its kind, starting from the chosen
    // candidate; writes the value back when the user confirms it.
    virtual void редактироватьКопию(const ЗаписьХранилища& источник, int текущееПоле, int текущееПолеТекста) = 0;
};

// The document chooser frmInsertXml: lists the candidates and returns the index chosen,
// or nothing when cancelled.
class DocumentChooser {
public:
    virtual ~DocumentChooser() = default;
    virtual std::optional<int> выбрать(const QList<ЗаписьХранилища>& хранилище, DocumentWindow& окно) = 0;
};

// The chooser the program uses (Service<DocumentChooser>); until the main window installs
// its own, the fallback says in one line that the chooser is not available yet.
template <>
DocumentChooser& Service<DocumentChooser>::fallback();
inline DocumentChooser& documentChooser() { return Service<DocumentChooser>::get(); }

// The one-line notices of the parts still to come.
inline const QString ВыборДокументаНедоступен = QStringLiteral("Выбор документа для копирования пока недоступен.");
inline const QString КопированиеНедоступно =
    QStringLiteral("Редактирование скопированных сведений пока недоступно.");
