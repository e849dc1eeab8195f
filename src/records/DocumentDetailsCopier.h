#pragma once

#include <QList>
#include <QString>

#include "records/DocumentWindow.h"

// КопироватьСведенияДокумента: copies a sub-document value (a document's details, an
// address, an applicant) from another field or table row of the plan, or of the open
// sub-document window, into the field or row the user is on. It works out the target,
// asks before replacing filled data, gathers the candidates of the same kind, lets the user
// choose one and hands it to the window's editing in copy mode.
class DocumentDetailsCopier {
public:
    // `главное` is the main window; `поддокумент` the sub-document window holding the
    // target, or nullptr when the target lies in the main window.
    DocumentDetailsCopier(DocumentWindow& главное, DocumentWindow* поддокумент = nullptr);

    // The copy for the field or table with element number `элемент` (in the window that
    // holds the target) and `строка` (-1 for a whole field, else the grid row from 1).
    void копировать(int элемент, int строка);

    // What the last copy gathered and decided (for the chooser and the tests).
    const QList<ЗаписьХранилища>& хранилище() const { return m_хранилище; }
    QString вид() const { return m_вид; }
    int ТекущееПоле() const { return m_поле; }
    int ТекущееПолеТекста() const { return m_полеТекста; }

    // Links of one kind: the document kinds all count as "Document".
    static QString ВидСсылки(const QString& ссылка);
    // НайтиПоСсылке over a window: the first column (столбцы) or "Текст" field whose link
    // contains the key; -1 for an empty key or none.
    static int НайтиПоСсылке(DocumentWindow& окно, const QString& ключ, bool столбцы);

private:
    bool цельПоле(int элемент);
    bool цельТаблица(int элемент, int строка);
    void собрать(DocumentWindow& окно, bool целеваяЗдесь);
    void сообщить(const QString& текст);

    DocumentWindow& m_главное;
    DocumentWindow* m_поддокумент;
    QList<ЗаписьХранилища> m_хранилище;
    QString m_вид;
    int m_поле = -1;
    int m_полеТекста = -1;
    int m_целевойИндекс = -1;
    int m_целевойЭкземпляр = 0;
    int m_целеваяСтрока = -1;
};

// The main window as the copy reads it, installed by the main window (nullptr: none).
struct MainDocumentWindowTag;
using MainDocumentWindowService = Service<DocumentWindow, MainDocumentWindowTag>;
inline DocumentWindow* mainDocumentWindow() { return MainDocumentWindowService::installed(); }

// КопироватьСведенияДокумента(element, row, window) for any caller: the keyCopyXML of a
// sub-document window passes itself (its DocumentWindow) as `поддокумент`. Without a main
// window installed it says in one line that the copy is not available yet.
void КопироватьСведенияДокумента(int элемент, int строка, DocumentWindow* поддокумент = nullptr);

inline const QString КопированиеСведенийНедоступно =
    QStringLiteral("Копирование сведений документа пока недоступно.");
