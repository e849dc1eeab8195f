/*
 * Keeps a pool of menu actions in step with a list of text snippets and puts the clicked one into
 * a text control. показать reloads the list, remembers the control and pops the menu up; the click
 * comes back through QMenu::triggered to ВставитьФрагментТекста. An action's data is its index in
 * both m_пункты and m_фрагменты, so the two lists must stay aligned.
 */
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "print/widgets/SnippetMenu.h"

#include "model/XmlOutput.h"
#include "platform/Prompter.h"
#include "print/TextSnippets.h"

SnippetMenu::SnippetMenu(const PlanDocument& план, PlanDescriptions& описания, QWidget* parent)
    : QObject(parent), m_план(план), m_описания(описания), m_menu(new QMenu(parent)) {
    m_menu->setObjectName(QStringLiteral("ЗИ"));
    m_menu->setTitle(QStringLiteral("ЗИ"));
    m_menu->setToolTipsVisible(true);
    // Item 0 exists from the start.
    QAction* first = m_menu->addAction(QString());
    first->setObjectName(QStringLiteral("ЗИ1"));
    first->setData(0);
    m_пункты.append(first);
    // One connection on the menu also covers the actions added to it later.
    connect(m_menu, &QMenu::triggered, this, [this](QAction* item) { ВставитьФрагментТекста(item->data().toInt()); });
}

SnippetMenu::~SnippetMenu() = default;

void SnippetMenu::ЗагрузитьФрагментыТекста(const QString& путь) {
    m_путь = путь;
    m_фрагменты = ФрагментыТекста::ЗагрузитьФрагментыТекста(путь);
    // Actions are reused, so whatever the previous load left on them, a separator mark included,
    // is wiped first.
    for (QAction* item : std::as_const(m_пункты)) {
        item->setVisible(true);
        item->setSeparator(false);
        item->setText(QString());
        item->setToolTip(QString());
    }
    for (int i = 0; i < m_фрагменты.size(); ++i) {
        const QString& text = m_фрагменты[i];
        if (text.isEmpty())
            continue;
        // Empty snippets still take up an index. With one action made and the next text at i = 3,
        // this adds actions 1, 2 and 3, and the blank ones are hidden at the end.
        while (m_пункты.size() <= i) {
            QAction* item = m_menu->addAction(QString());
            item->setObjectName(QStringLiteral("ЗИ1"));
            item->setData(static_cast<int>(m_пункты.size()));
            m_пункты.append(item);
        }
        QAction* item = m_пункты[i];
        if (text == ФрагментыТекста::Разделитель) {
            item->setSeparator(true);
            continue;
        }
        const QString caption = ФрагментыТекста::ПодписьПункта(text);
        // Qt reads a single & in a menu text as the mark of a shortcut letter; doubled, it shows
        // as itself.
        item->setText(QString(caption).replace(u'&', QStringLiteral("&&")));
        if (caption != text)
            item->setToolTip(text);
    }
    // A separator has no text either, so it has to be excepted here or it would vanish with the
    // blank items.
    for (QAction* item : std::as_const(m_пункты))
        if (!item->isSeparator() && item->text().isEmpty())
            item->setVisible(false);
}

void SnippetMenu::показать(QWidget* поле, const QPoint& globalPos, const QString& путь) {
    ЗагрузитьФрагментыТекста(путь);
    // popup() returns at once and the control may be deleted before the click; the QPointer is
    // then null and nothing is inserted.
    m_поле = поле;
    m_menu->popup(globalPos);
}

void SnippetMenu::ВставитьФрагментТекста(int индекс) {
    const ФрагментыТекста::Выбор choice =
        ФрагментыТекста::ВставитьФрагментТекста(m_фрагменты, индекс, m_план, m_описания);
    switch (choice.вид) {
    case ФрагментыТекста::Выбор::Вид::Ничего:
        return;
    case ФрагментыТекста::Выбор::Вид::Вставить:
        if (m_поле)
            вставитьВПоле(m_поле, choice.текст);
        return;
    case ФрагментыТекста::Выбор::Вид::Редактировать: {
        const QString path = m_путь.isEmpty() ? ФрагментыТекста::ПутьФайла() : m_путь;
        ФрагментыТекста::СоздатьЕслиНет(path);
        // An installed editor comes first, then the notice given to setUnavailable, and the
        // message box only when there is neither.
        if (РедакторXML* editor = редакторXML())
            editor->ОткрытьФайл(path);
        else if (m_unavailable)
            m_unavailable(ФрагментыТекста::РедактироватьШаблон);
        else
            prompter().message(QStringLiteral("Команда \"") + ФрагментыТекста::РедактироватьШаблон +
                                   QStringLiteral("\" пока недоступна."),
                               MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    }
}

bool SnippetMenu::вставитьВПоле(QWidget* поле, const QString& текст) {
    QString text = текст;
    // The pair goes first: replacing the lone \r before it would turn one Windows line end into
    // two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (auto* memo = qobject_cast<QPlainTextEdit*>(поле)) {
        // insertPlainText works on a read-only control too, so the state has to be tested here.
        if (memo->isReadOnly())
            return false;
        memo->insertPlainText(text);
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(поле)) {
        if (rich->isReadOnly())
            return false;
        rich->insertPlainText(text);
        return true;
    }
    if (auto* line = qobject_cast<QLineEdit*>(поле)) {
        if (line->isReadOnly())
            return false;
        // A one-line control has no line breaks, so "a\nb" goes in as "a b".
        line->insert(QString(text).replace(u'\n', u' '));
        return true;
    }
    return false;
}
