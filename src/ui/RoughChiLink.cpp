/*
 * Joins the two windows through one QObject that is a child of the main window. Signals of the
 * main window open, close, move or refresh the EXAFS window; signals coming back move the main
 * cursor, carry chi edits into mu x and pass on shortcuts, help and range marks. The EXAFS window
 * is built on the first request to open it, and signals before that are dropped.
 */
#include "ui/RoughChiLink.h"

#include "correct/RangeCommands.h"
#include "ui/RawXAS.h"
#include "ui/RngPts.h"
#include "ui/RoughChi.h"

#include <QPointer>

namespace {
class ExafsLink : public QObject {
public:
    explicit ExafsLink(RawXAS& main) : QObject(&main), main_(main)
    {
        // ExafsWindowOf finds the link by this name, so the two strings have to change together.
        setObjectName(QStringLiteral("ExafsLink"));
        connect(&main, &RawXAS::exafsOpened, this, &ExafsLink::Open);
        connect(&main, &RawXAS::exafsCloseRequested, this, [this] {
            if (chi_) chi_->close();
        });
        connect(&main, &RawXAS::cursorMoved, this, [this](int i) {
            if (chi_) chi_->setChiCursor(i);
        });
        connect(&main, &RawXAS::chiPointChanged, this, [this](int i) {
            if (chi_) chi_->RefreshChi(i);
        });
        connect(&main, &RawXAS::chiRecomputed, this, [this] {
            if (chi_) chi_->ChiRecomputed();
        });
    }

    RoughChi* window() const { return chi_; }

private:
    void Open(int mainCursor)
    {
        // The QPointer turns null by itself when the window is destroyed, and the next request
        // then builds and connects a new one. A window that still exists is not connected again,
        // as chiChanged would then run CarryBack twice.
        if (!chi_) {
            chi_ = new RoughChi(main_.spectrum(), main_.prompter(), &main_);
            Connect(*chi_);
        }
        chi_->Form_Refresh(mainCursor);
    }

    void Connect(RoughChi& chi)
    {
        connect(&chi, &RoughChi::cursorMoved, &main_, &RawXAS::followCursor);
        // The flag becomes keepDeleted in RefreshMue: false lets it mark the point corrected, true
        // leaves the point's colour alone.
        connect(&chi, &RoughChi::chiChanged, &main_, [this](int i) { CarryBack(i, false); });
        connect(&chi, &RoughChi::pointDeleted, &main_, [this](int i) { CarryBack(i, true); });
        connect(&chi, &RoughChi::mainShortcut, &main_, &RawXAS::RunMenuShortcut);
        connect(&chi, &RoughChi::helpRequested, &main_, &RawXAS::ShowUsage);
        connect(&chi, &RoughChi::marksChanged, &main_, [this](const RangeResult& marks) {
            if (main_.rangePanel()) main_.rangePanel()->ShowMarks(marks);
        });
        connect(&chi, &RoughChi::displayedChanged, &main_, [this](bool shown) { main_.ChiDisped = shown; });
    }

    // Mu x of point i follows its chi; the main cursor is on that point already, as the EXAFS
    // window's cursor drives it, unless a set was dropped on the way.
    void CarryBack(int i, bool deleted)
    {
        if (main_.XAScursor() != i) main_.followCursor(i);
        main_.RefreshMue(deleted);
    }

    RawXAS& main_;
    QPointer<RoughChi> chi_;
};
}  // namespace

void AttachExafsWindow(RawXAS& main) { new ExafsLink(main); }

RoughChi* ExafsWindowOf(const RawXAS& main)
{
    // The search is for a plain QObject because ExafsLink has no Q_OBJECT; the cast relies on the
    // name alone.
    const auto* link = static_cast<const ExafsLink*>(
        main.findChild<QObject*>(QStringLiteral("ExafsLink"), Qt::FindDirectChildrenOnly));
    return link ? link->window() : nullptr;
}
