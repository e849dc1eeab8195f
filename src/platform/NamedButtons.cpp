/*
 * Shows a message through the current prompter, using its button names if a dynamic_cast finds
 * that ability, else dropping the captions.
 */
#include "platform/NamedButtons.h"

Answer messageNamed(const QString& text, MessageButtons buttons, const QStringList& captions, MessageIcon icon,
                    std::optional<Answer> defaultAnswer) {
    Prompter& shown = prompter();
    if (auto* named = dynamic_cast<NamedButtonPrompter*>(&shown))
        return named->messageNamed(text, buttons, captions, icon, defaultAnswer);
    return shown.message(text, buttons, icon, {}, defaultAnswer);
}
