/*
 * Plays back a queue of expected prompts to the code under test. The expect methods append steps;
 * each prompt override records what it was shown, then calls take, which matches the front step
 * and hands back the answer stored in it. A prompt of another kind fails the test but leaves the
 * queue alone, and steps still queued at destruction fail it too. The failures are non-fatal, so
 * the code under test runs on with a neutral answer.
 */
#include "ScriptedPrompter.h"

#include "store/Store.h"

#include <gtest/gtest.h>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace,
// where QString lives. The quotes make an empty text or trailing blanks visible.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
const char* KindName(ScriptedPrompter::Kind k)
{
    using K = ScriptedPrompter::Kind;
    // Without a default label, a compiler with switch warnings on can point out a Kind that has no
    // name here.
    switch (k) {
    case K::Message: return "message";
    case K::Ask: return "question";
    case K::InputText: return "text input";
    case K::InputNumber: return "number input";
    case K::OpenFile: return "open dialog";
    case K::SaveFile: return "save dialog";
    case K::Conditions: return "conditions report";
    case K::MeasInfo: return "measured-data window";
    case K::Beep: return "beep";
    case K::ChooseChannels: return "channel dialog";
    case K::ChooseEdge: return "edge question";
    case K::Normalization: return "normalisation dialog";
    case K::ChooseColumns: return "column question";
    }
    return "?";
}
ScriptedPrompter::Step NewStep(ScriptedPrompter::Kind kind, const QString& text, const QString& title,
                              std::optional<MsgIcon> icon)
{
    // The values are matched to Step's fields by position, so a field added or moved in Step must
    // be added or moved here as well. The answers start out empty and the button as Ok; an expect
    // method then fills in the one its prompt returns.
    ScriptedPrompter::Step s{kind,         text,         title,        icon, MsgButton::Ok,
                             std::nullopt, std::nullopt, std::nullopt, {},   std::nullopt,
                             std::nullopt, std::nullopt, std::nullopt};
    return s;
}
} // namespace

ScriptedPrompter::~ScriptedPrompter()
{
    // Each leftover step gets its own failure, so code that stops early can report several. A test
    // that wants to know sooner asks done().
    for (const Step& s : steps_)
        ADD_FAILURE() << "expected " << KindName(s.kind) << " was never shown: " << s.text.toStdString();
}

ScriptedPrompter& ScriptedPrompter::expectMessage(const QString& text, const QString& title, MsgIcon icon)
{
    // The icon is stored for take to compare; the other expect methods leave it empty.
    steps_.push_back(NewStep(Kind::Message, text, title, icon));
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectAsk(const QString& text, const QString& title, MsgButton answer)
{
    // The icon, the buttons and the default button of a question are not compared; a test finds
    // them in seen().
    Step s = NewStep(Kind::Ask, text, title, std::nullopt);
    s.button = answer;
    steps_.push_back(s);
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectInputText(const QString& prompt, std::optional<QString> answer)
{
    Step s = NewStep(Kind::InputText, prompt, {}, std::nullopt);
    // No value is handed back as no value, which the caller can tell apart from an empty text.
    s.textAnswer = answer;
    steps_.push_back(s);
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectInputNumber(const QString& prompt, std::optional<double> answer)
{
    Step s = NewStep(Kind::InputNumber, prompt, {}, std::nullopt);
    s.numberAnswer = answer;
    steps_.push_back(s);
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectOpenFile(std::optional<QString> path, int filterIndex)
{
    Step s = NewStep(Kind::OpenFile, {}, {}, std::nullopt);
    // Without a path the answer stays empty and `filterIndex` is ignored.
    if (path) s.file = FileDialogResult{*path, filterIndex};
    steps_.push_back(s);
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectSaveFile(std::optional<QString> path, int filterIndex)
{
    Step s = NewStep(Kind::SaveFile, {}, {}, std::nullopt);
    if (path) s.file = FileDialogResult{*path, filterIndex};
    steps_.push_back(s);
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectConditions(const QString& caption)
{
    // An empty caption, the default, accepts a report under any caption.
    steps_.push_back(NewStep(Kind::Conditions, caption, {}, std::nullopt));
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectMeasInfo()
{
    steps_.push_back(NewStep(Kind::MeasInfo, {}, {}, std::nullopt));
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectBeep()
{
    steps_.push_back(NewStep(Kind::Beep, {}, {}, std::nullopt));
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectChooseChannels(std::optional<ChannelChoice> answer)
{
    Step s = NewStep(Kind::ChooseChannels, {}, {}, std::nullopt);
    s.channels = std::move(answer);
    steps_.push_back(s);
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectChooseColumns(std::optional<ColumnChoice> answer)
{
    Step s = NewStep(Kind::ChooseColumns, {}, {}, std::nullopt);
    s.columns = std::move(answer);
    steps_.push_back(s);
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectChooseEdge(std::optional<EdgeChoice> answer)
{
    Step s = NewStep(Kind::ChooseEdge, {}, {}, std::nullopt);
    s.edge = std::move(answer);
    steps_.push_back(s);
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectNormalization(const QString& caption,
                                                        std::optional<NormChoice> answer)
{
    // The caption becomes the step's text, so take compares it unless it is empty.
    Step s = NewStep(Kind::Normalization, caption, {}, std::nullopt);
    s.normalization = answer;
    steps_.push_back(s);
    return *this;
}

ScriptedPrompter& ScriptedPrompter::allowReports()
{
    // Stays on for the rest of this prompter's life and covers just the two report windows;
    // messages and questions still need a step.
    allowReports_ = true;
    return *this;
}

ScriptedPrompter::Step ScriptedPrompter::take(Kind kind, const QString& text, const QString& title,
                                              std::optional<MsgIcon> icon)
{
    // The front step is not removed on a mismatch. With a question queued, a beep that comes first
    // fails the test, and the question can still be matched afterwards.
    if (steps_.empty() || steps_.front().kind != kind) {
        ADD_FAILURE() << "unexpected " << KindName(kind) << ": \"" << text.toStdString() << "\" (title \""
                      << title.toStdString() << "\")"
                      << (steps_.empty() ? std::string(", nothing more was expected")
                                         : ", expected a " + std::string(KindName(steps_.front().kind)) +
                                               ": " + steps_.front().text.toStdString());
        // The neutral answer: the Ok button and no value for everything else.
        return NewStep(kind, {}, {}, std::nullopt);
    }
    // Copied before the pop, which destroys the queued step.
    Step s = steps_.front();
    steps_.pop_front();
    // An empty expected text or title matches anything, so a test can expect a message by its
    // title alone and look at the text through seen().
    if (!s.text.isEmpty()) { EXPECT_EQ(text.toStdString(), s.text.toStdString()) << KindName(kind); }
    if (!s.title.isEmpty()) { EXPECT_EQ(title.toStdString(), s.title.toStdString()) << KindName(kind); }
    // Compared when both sides have an icon.
    if (s.icon && icon) { EXPECT_EQ(int(*icon), int(*s.icon)) << "icon of " << text.toStdString(); }
    return s;
}

void ScriptedPrompter::message(const QString& text, const QString& title, MsgIcon icon)
{
    // Recorded before the check, so seen() also holds prompts that were not expected.
    seen_.push_back({Kind::Message, text, title, icon});
    take(Kind::Message, text, title, icon);
}

MsgButton ScriptedPrompter::ask(const QString& text, const QString& title, MsgIcon icon,
                                MsgButtons buttons, MsgButton defaultButton)
{
    seen_.push_back({Kind::Ask, text, title, icon, buttons, defaultButton});
    return take(Kind::Ask, text, title, std::nullopt).button;
}

std::optional<QString> ScriptedPrompter::inputText(const QString& prompt, const QString& title,
                                                   const QString& proposed)
{
    Seen seen{Kind::InputText, prompt, title};
    seen.proposed = proposed;
    seen_.push_back(seen);
    // The title is withheld from the check and can be read from seen().
    return take(Kind::InputText, prompt, {}, std::nullopt).textAnswer;
}

std::optional<double> ScriptedPrompter::inputNumber(const QString& prompt, const QString& title,
                                                    double proposed)
{
    Seen seen{Kind::InputNumber, prompt, title};
    // QString::number keeps six significant digits by default, so a proposed 12345.678 is recorded
    // as "12345.7".
    seen.proposed = QString::number(proposed);
    seen_.push_back(seen);
    return take(Kind::InputNumber, prompt, {}, std::nullopt).numberAnswer;
}

std::optional<FileDialogResult> ScriptedPrompter::openFileName(const FileDialogSpec& dialogSpec)
{
    // A file dialog's title is recorded as the text, and the title field stays empty. The full
    // request is kept in `dialog`.
    Seen seen{Kind::OpenFile, dialogSpec.title, {}};
    seen.dialog = dialogSpec;
    seen_.push_back(seen);
    return take(Kind::OpenFile, {}, {}, std::nullopt).file;
}

std::optional<FileDialogResult> ScriptedPrompter::saveFileName(const FileDialogSpec& dialogSpec)
{
    Seen seen{Kind::SaveFile, dialogSpec.title, {}};
    seen.dialog = dialogSpec;
    seen_.push_back(seen);
    return take(Kind::SaveFile, {}, {}, std::nullopt).file;
}

void ScriptedPrompter::showConditions(const QString& caption, const QString& text)
{
    // Kept before the early return below, so the text can be read even when reports pass unlisted.
    lastConditions_ = text;
    seen_.push_back({Kind::Conditions, caption, {}});
    // A listed report is still consumed when its step is at the front. With a message queued
    // before it, a report that comes too early passes silently, and its step goes on waiting for
    // another one.
    if (allowReports_ && (steps_.empty() || steps_.front().kind != Kind::Conditions)) return;
    take(Kind::Conditions, caption, {}, std::nullopt);
}

void ScriptedPrompter::showMeasInfo(const MeasHeader&)
{
    seen_.push_back({Kind::MeasInfo, {}, {}});
    // Same rule as for the conditions report; the header shown is not recorded.
    if (allowReports_ && (steps_.empty() || steps_.front().kind != Kind::MeasInfo)) return;
    take(Kind::MeasInfo, {}, {}, std::nullopt);
}

void ScriptedPrompter::beep()
{
    seen_.push_back({Kind::Beep, {}, {}});
    // allowReports does not cover beeps, so each needs its own step.
    take(Kind::Beep, {}, {}, std::nullopt);
}

std::optional<ChannelChoice> ScriptedPrompter::chooseChannels(const ChannelSetup& setup)
{
    lastChannelSetup_ = setup;
    seen_.push_back({Kind::ChooseChannels, setup.caption, {}});
    // expectChooseChannels sets no text, so the caption is not compared; it appears in the failure
    // message when the dialog was unexpected.
    return take(Kind::ChooseChannels, setup.caption, {}, std::nullopt).channels;
}

std::optional<ColumnChoice> ScriptedPrompter::chooseColumns(const ColumnSetup& setup)
{
    lastColumnSetup_ = setup;
    // The file name goes into seen() but is not passed to take.
    seen_.push_back({Kind::ChooseColumns, setup.fileName, {}});
    return take(Kind::ChooseColumns, {}, {}, std::nullopt).columns;
}

std::optional<EdgeChoice> ScriptedPrompter::chooseEdge(const Spectrum& spectrum)
{
    // The number is copied out, so later changes to the spectrum's header do not alter the
    // recorded guess.
    lastEdgeGuess_ = spectrum.DataHeader.EdgeEnergy;
    seen_.push_back({Kind::ChooseEdge, {}, {}});
    return take(Kind::ChooseEdge, {}, {}, std::nullopt).edge;
}

std::optional<NormChoice> ScriptedPrompter::askNormalization(const NormProposal& proposal)
{
    lastNormProposal_ = proposal;
    seen_.push_back({Kind::Normalization, proposal.caption, {}});
    return take(Kind::Normalization, proposal.caption, {}, std::nullopt).normalization;
}
