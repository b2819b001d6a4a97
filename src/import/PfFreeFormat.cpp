#include "import/PfFreeFormat.h"

#include "base/NumberText.h"

namespace {
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
} // namespace

bool PfFreeFormat::nextLine()
{
    haveLine_ = !in_.atEnd();
    line_ = haveLine_ ? in_.readTextLine() : QString();
    pos_ = 0;
    return haveLine_;
}

bool PfFreeFormat::passLineStart(int count)
{
    if (!nextLine()) return false;
    pos_ = std::min<int>(count, int(line_.size()));
    return true;
}

void PfFreeFormat::dropRestOfLine()
{
    pos_ = int(line_.size());
}

std::optional<double> PfFreeFormat::number()
{
    for (;;) {
        while (haveLine_ && pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
        if (haveLine_ && pos_ < line_.size()) break;
        if (!nextLine()) return std::nullopt;
    }
    // A comma right here closes an empty item; otherwise the item runs to a blank or a comma,
    // and a comma after it (past blanks) belongs to it.
    if (line_[pos_] == u',') {
        ++pos_;
        return 0.0;
    }
    const int start = pos_;
    while (pos_ < line_.size() && !IsBlank(line_[pos_]) && line_[pos_] != u',') ++pos_;
    const QString item = line_.mid(start, pos_ - start);
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
    if (pos_ < line_.size() && line_[pos_] == u',') ++pos_;
    return ReadNumber(item);
}

bool PfFreeFormat::numbers(std::initializer_list<double*> targets)
{
    for (double* target : targets) {
        const std::optional<double> value = number();
        if (!value) return false;
        *target = *value;
    }
    return true;
}
