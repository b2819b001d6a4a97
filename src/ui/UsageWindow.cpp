/*
 * Builds the help window's HTML from the live key tables and the menu bar. showFor finds or makes
 * the window, and refresh then collects three row lists, has UsageHtml turn them into tables and
 * hands the result to the text browser. The rows are gathered anew on each refresh, so disabled
 * commands and translated texts are as current as the last one. The menu bar is remembered in
 * menuBar_ because a language change has to rebuild the page without a caller to supply it.
 */
#include "ui/UsageWindow.h"

#include "ui/ExafsKeys.h"
#include "ui/KeyTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <functional>

namespace {
QString Text(const char* source) { return QCoreApplication::translate("UsageWindow", source); }

// Between the keys or the shortcuts of one row.
QString KeySeparator() { return Text(QT_TRANSLATE_NOOP("UsageWindow", "、")); }

// "開く(&O)" as the person reads it: "開く".
QString WithoutAccessKey(QString caption)
{
    // The bracketed form has to go first: with the ampersand removed alone, "開く(&O)" would be left
    // as "開く(O)". The second removal serves captions such as "&Open".
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    return caption.remove(u'&');
}

// Walks a menu depth first. A submenu gets no row of its own; its caption only lengthens the path
// of the items below it.
void AddMenuRows(const QMenu* menu, const QString& path, std::vector<UsageRow>& rows)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        const QString item = path + QStringLiteral(" → ") + WithoutAccessKey(action->text());
        if (action->menu()) {
            AddMenuRows(action->menu(), item, rows);
            continue;
        }
        QStringList keys;
        for (const QKeySequence& k : action->shortcuts()) keys << k.toString(QKeySequence::NativeText);
        QString shortcut = keys.join(KeySeparator());
        // The suffix starts with a space to part it from the shortcut; for an item without one,
        // trimmed() below takes that space off again.
        if (!action->isEnabled()) shortcut += Text(QT_TRANSLATE_NOOP("UsageWindow", " (今は使えません)"));
        rows.push_back({item, shortcut.trimmed()});
    }
}

// Cells are escaped here, but the heading and the column titles go in as they are, so callers must
// pass those as valid HTML.
QString Table(const QString& heading, const QString& left, const QString& right,
              const std::vector<UsageRow>& rows)
{
    QString html =
        QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"
                       "<tr><th align=\"left\">%2</th><th align=\"left\">%3</th></tr>")
            .arg(heading, left, right);
    for (const UsageRow& r : rows)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                    .arg(r.keys.toHtmlEscaped(), r.action.toHtmlEscaped());
    return html + QStringLiteral("</table>");
}
}  // namespace

namespace {
// One row per action of the key table that `acts`, its keys in table order.
std::vector<UsageRow> KeyTableRows(const std::function<bool(KeyCommand)>& acts,
                                   const std::function<QString(const KeyAction&)>& textOf)
{
    std::vector<UsageRow> rows;
    // Grows in step with rows: actions[i] is the action that rows[i] describes, which lets an
    // index found in one be used in the other.
    std::vector<KeyAction> actions;
    for (const KeyEntry& e : KeyEntries()) {
        if (!acts(e.action.command)) continue;
        const QString text = textOf(e.action);
        // An action without a text gets no row, even if it acts.
        if (text.isEmpty()) continue;
        const QString name = KeyName(e);
        const auto at = std::find(actions.begin(), actions.end(), e.action);
        if (at == actions.end()) {
            actions.push_back(e.action);
            rows.push_back({name, text});
            continue;
        }
        UsageRow& row = rows[size_t(at - actions.begin())];
        // Compared as whole names, since a plain substring search would find "1" inside "テンキー1"
        // and drop the key. Entries that share a name are listed once.
        if (!row.keys.split(KeySeparator()).contains(name)) row.keys += KeySeparator() + name;
    }
    return rows;
}

// In the EXAFS view the nudge moves the point's k^3 chi, not its mu x.
QString ExafsActionText(const KeyAction& action)
{
    if (action.command != KeyCommand::Nudge) return KeyActionText(action);
    return action.step > 0 ? QCoreApplication::translate("UsageWindow", "カーソルの点のk^3χを1画素上げる")
                           : QCoreApplication::translate("UsageWindow", "カーソルの点のk^3χを1画素下げる");
}
}  // namespace

std::vector<UsageRow> KeyUsageRows()
{
    return KeyTableRows([](KeyCommand) { return true; }, KeyActionText);
}

std::vector<UsageRow> ExafsKeyUsageRows()
{
    std::vector<UsageRow> rows = KeyTableRows(ActsInExafsView, ExafsActionText);
    for (const ChiCommandEntry& e : ChiCommandEntries())
        rows.push_back({KeyName(e.key), ChiCommandText(e.code)});
    QStringList letters;
    // The Ctrl letters are gathered into a single row, because they all lead to the same
    // description.
    for (int key : MainMenuLetters()) letters << KeyName({KeyHeld::Control, key, KeyPad::Either, {}});
    rows.push_back({letters.join(QStringLiteral("、")),
                    QCoreApplication::translate("UsageWindow", "メインウィンドウのメニューのコマンド")});
    return rows;
}

std::vector<UsageRow> MenuUsageRows(const QMenuBar* menuBar)
{
    std::vector<UsageRow> rows;
    // Also reached from refresh once the menu bar is destroyed and menuBar_ has become null; the
    // menu table then has only its heading row.
    if (!menuBar) return rows;
    for (QAction* top : menuBar->actions())
        if (top->menu()) AddMenuRows(top->menu(), WithoutAccessKey(top->text()), rows);
    return rows;
}

QString UsageHtml(const std::vector<UsageRow>& keys, const std::vector<UsageRow>& exafsKeys,
                  const std::vector<UsageRow>& menus)
{
    return UsageWindow::tr(
               "<p>スペクトル表示にキーボードのフォーカスがあるときのキーと、メニューのコマンドです。"
               "表にないキーを押すとビープ音が鳴ります。</p>") +
           Table(UsageWindow::tr("スペクトル表示のキー"), UsageWindow::tr("キー"), UsageWindow::tr("動作"),
                 keys) +
           Table(UsageWindow::tr("EXAFS領域拡大のキー"), UsageWindow::tr("キー"), UsageWindow::tr("動作"),
                 exafsKeys) +
           Table(UsageWindow::tr("メニューのコマンド"), UsageWindow::tr("コマンド"),
                 UsageWindow::tr("ショートカット"), menus);
}

// Qt::Window gives the dialog a window of its own although it has an owner. text_ must exist
// before refresh fills it.
UsageWindow::UsageWindow(const QMenuBar* menuBar, QWidget* owner)
    : QDialog(owner, Qt::Window), menuBar_(menuBar), text_(new QTextBrowser(this))
{
    setWindowTitle(kUsageCaption);
    // Closing deletes the window, which clears the pointer kept in showFor, so the next call makes
    // a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    refresh(menuBar);
    resize(560, 640);
}

void UsageWindow::refresh(const QMenuBar* menuBar)
{
    menuBar_ = menuBar;
    text_->setHtml(UsageHtml(KeyUsageRows(), ExafsKeyUsageRows(), MenuUsageRows(menuBar)));
}

void UsageWindow::changeEvent(QEvent* event)
{
    // Read after the main window has given its menus their new texts.
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(kUsageCaption);
        // Queued, so it runs when control is back in the event loop. With this as context, the
        // call is dropped if the window is destroyed first. The title needs no menu texts and is
        // set at once.
        QMetaObject::invokeMethod(
            this, [this] { refresh(menuBar_); }, Qt::QueuedConnection);
    }
    QDialog::changeEvent(event);
}

UsageWindow* UsageWindow::showFor(QWidget* owner, const QMenuBar* menuBar)
{
    static QPointer<UsageWindow> shown;
    // A window belonging to another owner is closed and replaced, so at most one is tracked at a
    // time.
    if (!shown || shown->parentWidget() != owner) {
        if (shown) shown->close();
        shown = new UsageWindow(menuBar, owner);
    } else {
        shown->refresh(menuBar);  // which commands can be used changes with the file
    }
    shown->show();
    // show() does nothing for a window that is already visible, so it is brought to the front and
    // given the focus separately.
    shown->raise();
    shown->activateWindow();
    return shown;
}
