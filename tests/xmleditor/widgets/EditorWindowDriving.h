#pragma once

// What the XML editor's window tests share: the answers to its message boxes and what a strict
// XML reader makes of the bytes a save wrote.

#include <QAbstractButton>
#include <QByteArray>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "support/DialogDriver.h"
#include "support/ModalWindows.h"

namespace xml_editor_driving {

// Presses the button of that caption on each message box that comes up (its default button
// when there is none such), noting their texts.
// With `shot`, the screen is kept under that name first (TESSERA_SCREENSHOT_DIR).
struct ButtonAnswerer {
    explicit ButtonAnswerer(const QString& caption, const QString& shot = {})
        : watch([this, caption, shot](QWidget* up) {
              if (auto* box = qobject_cast<QMessageBox*>(up)) {
                  messages << box->text();
                  if (!shot.isEmpty())
                      modal::screenshot(shot, box);
                  if (!modal::click(up, caption))
                      box->defaultButton() ? box->defaultButton()->click() : box->accept();
              }
              return false;
          }) {}
    QStringList messages;
    modal::Driver watch;
};

// What a strict XML reader makes of the saved bytes: the text of the document element's
// child element number `index` (the first by default), or "" when the bytes are no
// well-formed XML in their encoding.
inline QString parsedFirstChildText(const QByteArray& bytes, int index = 0) {
    xmlDocPtr document = xmlReadMemory(bytes.constData(), int(bytes.size()), "saved.xml", nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!document)
        return {};
    QString text;
    xmlNodePtr root = xmlDocGetRootElement(document);
    int seen = 0;
    for (xmlNodePtr child = root ? root->children : nullptr; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && seen++ == index) {
            xmlChar* content = xmlNodeGetContent(child);
            text = QString::fromUtf8(reinterpret_cast<const char*>(content));
            xmlFree(content);
            break;
        }
    }
    xmlFreeDoc(document);
    return text;
}

}  // namespace xml_editor_driving
