#pragma once
// ヘルプ → 使い方 (F1): the keys of the spectrum view and the EXAFS view and the commands of the
// menus, in the interface language. Both lists are built from what acts — the key table the view looks keys up in, and
// the main window's menu bar — so the window cannot tell of a key or a command that is not there.
#include "base/UiText.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <vector>

class QMenuBar;
class QTextBrowser;

struct UsageRow {
    QString keys;    // or the menu path
    QString action;  // or the shortcut
};
// One row per action of the key table, its keys in table order ("4、テンキー1、←").
std::vector<UsageRow> KeyUsageRows();
// The keys of the EXAFS view: those of the spectrum view that act there too, its range commands
// and the Ctrl letters it hands to the main window's menus.
std::vector<UsageRow> ExafsKeyUsageRows();
// One row per menu item: its path ("ファイル → 開く") without the access keys, and its shortcut,
// followed by "(今は使えません)" while the item is disabled.
std::vector<UsageRow> MenuUsageRows(const QMenuBar* menuBar);
QString UsageHtml(const std::vector<UsageRow>& keys, const std::vector<UsageRow>& exafsKeys,
                  const std::vector<UsageRow>& menus);

inline constexpr UiText kUsageCaption{"UsageWindow", QT_TRANSLATE_NOOP("UsageWindow", "使い方 - Miravel")};

class UsageWindow : public QDialog {
    Q_OBJECT
public:
    UsageWindow(const QMenuBar* menuBar, QWidget* owner);
    // The one usage window of `owner`, shown and raised (made when there is none).
    static UsageWindow* showFor(QWidget* owner, const QMenuBar* menuBar);
    QTextBrowser* text() const { return text_; }
    // Lists the menus' commands as they stand now.
    void refresh(const QMenuBar* menuBar);

protected:
    void changeEvent(QEvent* event) override;

private:
    QPointer<const QMenuBar> menuBar_;
    QTextBrowser* text_;
};
