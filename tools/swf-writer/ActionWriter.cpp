/*
 * Builds SWF action bytecode in a growing buffer, one record per call, each returning the writer
 * so calls chain. If and Jump leave two zero bytes for their offset and remember the label. Mark
 * remembers where a label falls. Records patches every offset on a copy, so a mark may come before
 * or after its branch. Nested writers passed to Then and DefineFunction are resolved when passed,
 * so their own labels must be marked first, and a branch never reaches a label in another writer.
 */
#include "swf-writer/ActionWriter.h"

#include <cstring>

namespace movie {
namespace {

// Only the low 8 bits are kept; Word and Long build little-endian values from it, e.g.
// Word(0x1234) appends 34 12.
void Byte(QByteArray& out, int v) {
    out.append(static_cast<char>(v & 0xFF));
}
void Word(QByteArray& out, int v) {
    Byte(out, v);
    Byte(out, v >> 8);
}
void Long(QByteArray& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        Byte(out, static_cast<int>(v >> (8 * i)));
}
void Text(QByteArray& out, const std::string& s) {
    out.append(s.data(), static_cast<qsizetype>(s.size()));
    out.append('\0');
}

} // namespace

// Codes below 0x80 are written as the code byte alone and their data is dropped. Higher codes get
// a 16-bit data length and then the data.
ActionWriter& ActionWriter::Record(int code, const QByteArray& data) {
    Byte(out_, code);
    if (code >= 0x80) {
        Word(out_, static_cast<int>(data.size()));
        out_.append(data);
    }
    return *this;
}

ActionWriter& ActionWriter::Op(actions::Code code) {
    return Record(code, {});
}

// The other writer's branches are resolved against its own marks. Only its bytes are carried over,
// not its labels.
ActionWriter& ActionWriter::Then(const ActionWriter& more) {
    out_.append(more.Records());
    return *this;
}

ActionWriter& ActionWriter::Raw(int code, const QByteArray& data) {
    return Record(code, data);
}

ActionWriter& ActionWriter::Push(const std::string& text) {
    QByteArray d;
    Byte(d, 0);
    Text(d, text);
    return Record(actions::kPush, d);
}

// Type 6 stores the high 32 bits first, each half little-endian: 1.0 gives 00 00 F0 3F 00 00 00
// 00.
ActionWriter& ActionWriter::Push(double number) {
    uint64_t bits;
    std::memcpy(&bits, &number, sizeof bits);
    QByteArray d;
    Byte(d, 6);
    Long(d, static_cast<uint32_t>(bits >> 32)); // the high half first
    Long(d, static_cast<uint32_t>(bits));
    return Record(actions::kPush, d);
}

// Type 7 is a 32-bit value; a negative number is stored as its two's complement.
ActionWriter& ActionWriter::Push(int number) {
    QByteArray d;
    Byte(d, 7);
    Long(d, static_cast<uint32_t>(number));
    return Record(actions::kPush, d);
}

ActionWriter& ActionWriter::Push(bool value) {
    QByteArray d;
    Byte(d, 5);
    Byte(d, value ? 1 : 0);
    return Record(actions::kPush, d);
}

ActionWriter& ActionWriter::PushFloat(float number) {
    uint32_t bits;
    std::memcpy(&bits, &number, sizeof bits);
    QByteArray d;
    Byte(d, 1);
    Long(d, bits);
    return Record(actions::kPush, d);
}

ActionWriter& ActionWriter::PushUndefined() {
    return Record(actions::kPush, QByteArray(1, '\3'));
}

ActionWriter& ActionWriter::PushNull() {
    return Record(actions::kPush, QByteArray(1, '\2'));
}

ActionWriter& ActionWriter::PushRegister(int reg) {
    QByteArray d;
    Byte(d, 4);
    Byte(d, reg);
    return Record(actions::kPush, d);
}

// Indexes below 256 take type 8 with one byte; larger ones take type 9 with 16 bits, e.g. 300
// gives 09 2C 01.
ActionWriter& ActionWriter::PushConstant(int index) {
    QByteArray d;
    if (index < 256) {
        Byte(d, 8);
        Byte(d, index);
    } else {
        Byte(d, 9);
        Word(d, index);
    }
    return Record(actions::kPush, d);
}

// The strings are numbered in this order, which is the index PushConstant refers to.
ActionWriter& ActionWriter::ConstantPool(const std::vector<std::string>& strings) {
    QByteArray d;
    Word(d, static_cast<int>(strings.size()));
    for (const std::string& s : strings)
        Text(d, s);
    return Record(actions::kConstantPool, d);
}

ActionWriter& ActionWriter::GotoFrame(int frame) {
    QByteArray d;
    Word(d, frame);
    return Record(actions::kGotoFrame, d);
}

ActionWriter& ActionWriter::GoToLabel(const std::string& label) {
    QByteArray d;
    Text(d, label);
    return Record(actions::kGoToLabel, d);
}

// Bit 0 asks to play and bit 1 says a scene bias follows. A zero bias writes the flag byte alone.
ActionWriter& ActionWriter::GotoFrame2(bool play, int sceneBias) {
    QByteArray d;
    Byte(d, (play ? 1 : 0) | (sceneBias ? 2 : 0));
    if (sceneBias) Word(d, sceneBias);
    return Record(actions::kGotoFrame2, d);
}

ActionWriter& ActionWriter::SetTarget(const std::string& target) {
    QByteArray d;
    Text(d, target);
    return Record(actions::kSetTarget, d);
}

ActionWriter& ActionWriter::GetURL(const std::string& url, const std::string& target) {
    QByteArray d;
    Text(d, url);
    Text(d, target);
    return Record(actions::kGetURL, d);
}

ActionWriter& ActionWriter::StoreRegister(int reg) {
    QByteArray d;
    Byte(d, reg);
    return Record(actions::kStoreRegister, d);
}

// The placeholder offset sits in the last two bytes just appended; Records fills it in.
ActionWriter& ActionWriter::If(const std::string& label) {
    Record(actions::kIf, QByteArray(2, '\0'));
    branches_.push_back({static_cast<int>(out_.size()) - 2, label});
    return *this;
}

ActionWriter& ActionWriter::Jump(const std::string& label) {
    Record(actions::kJump, QByteArray(2, '\0'));
    branches_.push_back({static_cast<int>(out_.size()) - 2, label});
    return *this;
}

// A label points at the next record written. Marking it again moves it.
ActionWriter& ActionWriter::Mark(const std::string& label) {
    marks_[label] = static_cast<int>(out_.size());
    return *this;
}

// The body length counts only the code, which follows the record rather than sitting inside its
// data.
ActionWriter& ActionWriter::DefineFunction(const std::string& name,
                                           const std::vector<std::string>& params,
                                           const ActionWriter& body) {
    const QByteArray code = body.Records();
    QByteArray d;
    Text(d, name);
    Word(d, static_cast<int>(params.size()));
    for (const std::string& p : params)
        Text(d, p);
    Word(d, static_cast<int>(code.size()));
    Record(actions::kDefineFunction, d);
    out_.append(code);
    return *this;
}

ActionWriter& ActionWriter::DefineFunction2(const std::string& name,
                                            const std::vector<std::pair<std::string, int>>& params,
                                            int registers, uint16_t flags,
                                            const ActionWriter& body) {
    const QByteArray code = body.Records();
    QByteArray d;
    Text(d, name);
    Word(d, static_cast<int>(params.size()));
    Byte(d, registers);
    // The flag word goes high byte first, unlike the little-endian words around it. Each parameter
    // is then its register followed by its name.
    Byte(d, flags >> 8);
    Byte(d, flags);
    for (const auto& [param, reg] : params) {
        Byte(d, reg);
        Text(d, param);
    }
    Word(d, static_cast<int>(code.size()));
    Record(actions::kDefineFunction2, d);
    out_.append(code);
    return *this;
}

// An offset counts from the end of its two-byte field. An If appended at size 10 has its field at
// 13, so a mark at 20 gives 20 − 15 = 5. A backward jump is stored as a negative 16-bit value, and
// an unknown label gives 0. The buffer itself is left unpatched, so the writer can keep growing.
QByteArray ActionWriter::Records() const {
    QByteArray out = out_;
    for (const auto& [at, label] : branches_) {
        const auto mark = marks_.find(label);
        const int offset = mark != marks_.end() ? mark->second - (at + 2) : 0;
        out[at] = static_cast<char>(offset & 0xFF);
        out[at + 1] = static_cast<char>((offset >> 8) & 0xFF);
    }
    return out;
}

// The trailing zero ends the action list. Nested writers are taken through Records instead, so no
// zero lands inside.
QByteArray ActionWriter::Bytes() const {
    return Records() + QByteArray(1, '\0');
}

} // namespace movie
