/*
 * Keeps one operation per command key and runs it by key. Both registering methods store into a
 * single hash of functions returning bool, so выполнить runs them all alike, and an unregistered
 * key goes through имя to the shared answer of КомандаНедоступна. Captions come from ИмяКоманды
 * until setNames replaces that source.
 */
#include "editor/CommandRegistry.h"

#include "editor/CommandTables.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

CommandRegistry::CommandRegistry() : m_names([](const QString& key) { return ИмяКоманды(key); }) {}

void CommandRegistry::зарегистрировать(const QString& key, Операция operation) {
    // An empty function takes the key out, so m_operations holds no empty entries and выполнить
    // can call whatever it finds.
    if (!operation) {
        снять(key);
        return;
    }
    m_operations.insert(key, [operation = std::move(operation)] {
        operation();
        return true;
    });
}

void CommandRegistry::зарегистрироватьСИтогом(const QString& key, ОперацияСИтогом operation) {
    if (!operation) {
        снять(key);
        return;
    }
    m_operations.insert(key, std::move(operation));
}

void CommandRegistry::снять(const QString& key) { m_operations.remove(key); }

bool CommandRegistry::зарегистрирована(const QString& key) const { return m_operations.contains(key); }

bool CommandRegistry::выполнить(const QString& key) {
    const auto found = m_operations.constFind(key);
    if (found == m_operations.constEnd()) {
        КомандаНедоступна(имя(key));
        return false;
    }
    // A copy: the operation may register or remove commands while it runs.
    const ОперацияСИтогом operation = found.value();
    return operation();
}

QString CommandRegistry::имя(const QString& key) const {
    // A missing name source or an empty caption falls back to the key itself.
    const QString name = m_names ? m_names(key) : QString();
    return name.isEmpty() ? key : name;
}

QString ТекстНедоступнойКоманды(const QString& name) {
    return QStringLiteral("Команда \"") + name + QStringLiteral("\" пока недоступна.");
}

void КомандаНедоступна(const QString& name) {
    const QString text = ТекстНедоступнойКоманды(name);
    statusSink().showStatus(text);
    prompter().message(text, MessageButtons::Ok, MessageIcon::Information);
}
