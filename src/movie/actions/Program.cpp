/*
 * Turns a block of action records into a Program in two passes. Read walks the records, keeping
 * each one's byte offset, and Decode turns each record into exactly one Op. As it goes, Decode
 * fills the literal, string, pool and function tables and sets NeedsMachine and the Unsupported
 * counts. Branch targets and function body ends are only known as byte offsets while reading, so
 * they are gathered in branches_ and bodies_. Once every record is in, Resolve maps them to
 * operation indices. The kKnown table backs ActionName and IsSupported.
 */
#include "movie/actions/Program.h"

#include "movie/EditText.h"
#include "movie/SwfStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace movie::actions {
namespace {

// One row of kKnown: Runs is what IsSupported reports for Code.
struct Known {
    uint8_t Code;
    const char* Name;
    bool Runs;
};

// Every action of the file format, by its name, and whether the machine runs it.
constexpr Known kKnown[] = {
    {kNextFrame, "NextFrame", true},
    {kPrevFrame, "PreviousFrame", true},
    {kPlay, "Play", true},
    {kStop, "Stop", true},
    {kToggleQuality, "ToggleQuality", true},
    {kStopSounds, "StopSounds", true},
    {kAdd, "Add", true},
    {kSubtract, "Subtract", true},
    {kMultiply, "Multiply", true},
    {kDivide, "Divide", true},
    {kEquals, "Equals", true},
    {kLess, "Less", true},
    {kAnd, "And", true},
    {kOr, "Or", true},
    {kNot, "Not", true},
    {kStringEquals, "StringEquals", true},
    {kStringLength, "StringLength", true},
    {kStringExtract, "StringExtract", true},
    {kPop, "Pop", true},
    {kToInteger, "ToInteger", true},
    {kGetVariable, "GetVariable", true},
    {kSetVariable, "SetVariable", true},
    {kSetTarget2, "SetTarget2", true},
    {kStringAdd, "StringAdd", true},
    {kGetProperty, "GetProperty", true},
    {kSetProperty, "SetProperty", true},
    {kCloneSprite, "CloneSprite", false},
    {kRemoveSprite, "RemoveSprite", false},
    {kTrace, "Trace", true},
    {kStartDrag, "StartDrag", false},
    {kEndDrag, "EndDrag", false},
    {kStringLess, "StringLess", true},
    {kThrow, "Throw", false},
    {kCastOp, "CastOp", false},
    {kImplementsOp, "ImplementsOp", false},
    {kRandomNumber, "RandomNumber", true},
    {kMBStringLength, "MBStringLength", true},
    {kCharToAscii, "CharToAscii", true},
    {kAsciiToChar, "AsciiToChar", true},
    {kGetTime, "GetTime", true},
    {kMBStringExtract, "MBStringExtract", true},
    {kMBCharToAscii, "MBCharToAscii", true},
    {kMBAsciiToChar, "MBAsciiToChar", true},
    {kDelete, "Delete", true},
    {kDelete2, "Delete2", true},
    {kDefineLocal, "DefineLocal", true},
    {kCallFunction, "CallFunction", true},
    {kReturn, "Return", true},
    {kModulo, "Modulo", true},
    {kNewObject, "NewObject", true},
    {kDefineLocal2, "DefineLocal2", true},
    {kInitArray, "InitArray", true},
    {kInitObject, "InitObject", true},
    {kTypeOf, "TypeOf", true},
    {kTargetPath, "TargetPath", true},
    {kEnumerate, "Enumerate", false},
    {kAdd2, "Add2", true},
    {kLess2, "Less2", true},
    {kEquals2, "Equals2", true},
    {kToNumber, "ToNumber", true},
    {kToString, "ToString", true},
    {kPushDuplicate, "PushDuplicate", true},
    {kStackSwap, "StackSwap", true},
    {kGetMember, "GetMember", true},
    {kSetMember, "SetMember", true},
    {kIncrement, "Increment", true},
    {kDecrement, "Decrement", true},
    {kCallMethod, "CallMethod", true},
    {kNewMethod, "NewMethod", false},
    {kInstanceOf, "InstanceOf", false},
    {kEnumerate2, "Enumerate2", false},
    {kBitAnd, "BitAnd", true},
    {kBitOr, "BitOr", true},
    {kBitXor, "BitXor", true},
    {kBitLShift, "BitLShift", true},
    {kBitRShift, "BitRShift", true},
    {kBitURShift, "BitURShift", true},
    {kStrictEquals, "StrictEquals", true},
    {kGreater, "Greater", true},
    {kStringGreater, "StringGreater", true},
    {kExtends, "Extends", false},
    {kGotoFrame, "GotoFrame", true},
    {kGetURL, "GetURL", true},
    {kStoreRegister, "StoreRegister", true},
    {kConstantPool, "ConstantPool", true},
    {kWaitForFrame, "WaitForFrame", true},
    {kSetTarget, "SetTarget", true},
    {kGoToLabel, "GoToLabel", true},
    {kWaitForFrame2, "WaitForFrame2", true},
    {kDefineFunction2, "DefineFunction2", true},
    {kTry, "Try", false},
    {kWith, "With", false},
    {kPush, "Push", true},
    {kJump, "Jump", true},
    {kGetURL2, "GetURL2", true},
    {kDefineFunction, "DefineFunction", true},
    {kIf, "If", true},
    {kCall, "Call", true},
    {kGotoFrame2, "GotoFrame2", true},
};

// Linear scan of kKnown; codes not in it, such as kEnd and kDamaged, give null.
const Known* Find(int code) {
    for (const Known& k : kKnown)
        if (k.Code == code) return &k;
    return nullptr;
}

// The frame actions the playhead runs without the machine.
bool IsSimple(int code) {
    // Only these six codes keep Program::NeedsMachine false; any other code sets it in Decode.
    return code == kNextFrame || code == kPrevFrame || code == kPlay || code == kStop ||
           code == kGotoFrame || code == kGoToLabel;
}

// Reads one code buffer into one program; Read is its only entry point.
class Reader {
  public:
    Reader(std::string_view code, Unsupported& unsupported, int version)
        : in_(code), unsupported_(unsupported), version_(version) {}

    std::shared_ptr<const Program> Read() {
        // Each record is one code byte, and for codes from 0x80 up also a 16-bit length and that
        // many bytes of data; codes below 0x80 carry no data.
        while (in_.Ok() && !in_.AtEnd()) {
            const size_t at = in_.Pos();
            const int code = in_.U8();
            // The end action is not stored as an operation, and end_ stays at its offset, so a
            // branch to it resolves to one past the last operation.
            if (code == kEnd) break;
            const std::string_view data = code >= 0x80 ? in_.Bytes(in_.U16()) : std::string_view{};
            // A length that runs past the data fails the stream; the partial record is dropped and
            // the program ends before it.
            if (!in_.Ok()) break;
            // Pushed just before Decode, which pushes exactly one Op, so offsets_[i] is the start
            // of Ops[i] and the offsets rise, as the lower_bound searches in OpAt and Resolve
            // need.
            offsets_.push_back(at);
            // next is the offset just after this record, the base for relative branches and body
            // sizes.
            Decode(code, data, in_.Pos());
            end_ = in_.Pos();
        }
        // Runs after the loop because forward branches and body ends name records not yet read.
        Resolve();
        return std::make_shared<const Program>(std::move(p_));
    }

  private:
    void Decode(int code, std::string_view data, size_t next) {
        SwfStream args(data);
        Op op{static_cast<uint8_t>(code)};
        if (!IsSimple(code)) p_.NeedsMachine = true;
        // Counts every code without a running row, including codes not in kKnown at all; the
        // counts add to whatever the map already holds.
        if (!IsSupported(code)) ++unsupported_[code];
        switch (code) {
        case kGotoFrame:
            op.A = args.U16();
            break;
        case kGoToLabel:
        case kSetTarget:
            op.A = Text(args.String());
            break;
        case kGetURL:
            op.A = Text(args.String());
            op.B = Text(args.String());
            break;
        case kStoreRegister:
            op.A = args.U8();
            break;
        case kWaitForFrame:
            // The frame number is read and dropped; only the skip count is kept.
            args.U16();
            op.B = args.U8();
            break;
        case kWaitForFrame2:
            op.B = args.U8();
            break;
        case kGotoFrame2: {
            // Bit 0 is the play flag; a 16-bit scene bias follows only when bit 1 is set,
            // otherwise B stays 0.
            const uint8_t flags = args.U8();
            op.A = flags & 0x01;
            if (flags & 0x02) op.B = args.U16();
            break;
        }
        case kConstantPool: {
            // Pool strings go into Strings like any others and the pool keeps their indices; the
            // loop stops at the first failed read, and the op then becomes kDamaged below.
            const uint16_t count = args.U16();
            std::vector<uint32_t> pool;
            for (uint16_t i = 0; i < count && args.Ok(); ++i)
                pool.push_back(Text(args.String()));
            op.A = static_cast<uint32_t>(p_.Pools.size());
            p_.Pools.push_back(std::move(pool));
            break;
        }
        case kPush:
            // A is where this record's literals start in the shared Literals table and B is their
            // count: a Push of a string and a register after 5 earlier literals gives A = 5 and B
            // = 2.
            op.A = static_cast<uint32_t>(p_.Literals.size());
            // Typed values follow one after another until the data runs out.
            while (args.Ok() && !args.AtEnd()) {
                Literal l;
                const uint8_t type = args.U8();
                switch (type) {
                case 0:
                    l.Type = Literal::String;
                    l.Index = Text(args.String());
                    break;
                case 1: {
                    l.Type = Literal::Number;
                    // Type 1 is a 32-bit float, taken bit for bit.
                    const uint32_t bits = args.U32();
                    float f;
                    std::memcpy(&f, &bits, sizeof f);
                    l.Num = f;
                    break;
                }
                case 2:
                    l.Type = Literal::Null;
                    break;
                case 3:
                    l.Type = Literal::Undefined;
                    break;
                case 4:
                    l.Type = Literal::Register;
                    l.Index = args.U8();
                    break;
                case 5:
                    l.Type = Literal::Boolean;
                    l.Index = args.U8() != 0;
                    break;
                case 6: {
                    // The two 32-bit halves are stored high half first.
                    const uint64_t high = args.U32(), low = args.U32();
                    const uint64_t bits = (high << 32) | low;
                    double d;
                    std::memcpy(&d, &bits, sizeof d);
                    l.Type = Literal::Number;
                    l.Num = d;
                    break;
                }
                case 7:
                    l.Type = Literal::Number;
                    // Type 7 is a signed 32-bit integer.
                    l.Num = static_cast<int32_t>(args.U32());
                    break;
                case 8:
                    // Types 8 and 9 name a constant pool entry by an 8-bit or a 16-bit index.
                    l.Type = Literal::Constant;
                    l.Index = args.U8();
                    break;
                case 9:
                    l.Type = Literal::Constant;
                    l.Index = args.U16();
                    break;
                // Reading one byte more than remains fails args, which stops the loop and lets the
                // final check mark the op kDamaged.
                default:
                    args.Bytes(args.Remaining() + 1); // an unknown type ends the record
                }
                // A literal whose own read failed is not stored, so B counts only whole literals.
                if (args.Ok()) p_.Literals.push_back(l);
            }
            op.B = static_cast<uint32_t>(p_.Literals.size()) - op.A;
            break;
        case kJump:
        case kIf:
            // The offset is relative to the end of this record: a Jump at offset 10 with 2 data
            // bytes ends at 15, so -15 lands on offset 0 and 0 on the next record. The op's own
            // index is Ops.size() because it is pushed last.
            branches_.push_back({p_.Ops.size(), next + static_cast<int64_t>(args.S16())});
            break;
        case kDefineFunction:
        case kDefineFunction2: {
            FunctionDef f;
            f.Version2 = code == kDefineFunction2;
            f.Name = Name(args.String());
            const uint16_t count = args.U16();
            if (f.Version2) {
                f.Registers = args.U8();
                f.Flags = static_cast<uint16_t>(args.U8() << 8);
                f.Flags |= args.U8();
            }
            for (uint16_t i = 0; i < count && args.Ok(); ++i) {
                // DefineFunction has no registers, so each of its parameters gets 0 here.
                f.ParamRegisters.push_back(f.Version2 ? args.U8() : 0);
                f.Params.push_back(Name(args.String()));
            }
            // The body size is a byte count of the records that follow this one.
            const uint16_t size = args.U16();
            // A definition cut short adds no function and no body entry.
            if (!args.Ok()) {
                op.Code = kDamaged;
                break;
            }
            // The body starts at the very next operation: its records are read inline like any
            // others, and the definition's B, set in Resolve, jumps over them.
            f.Begin = static_cast<uint32_t>(p_.Ops.size()) + 1;
            op.A = static_cast<uint32_t>(p_.Functions.size());
            bodies_.push_back({p_.Ops.size(), next + size});
            p_.Functions.push_back(std::move(f));
            break;
        }
        default:
            break;
        }
        // Any read past the record's data leaves args failed; the op is then stored as kDamaged,
        // so indices still match offsets_.
        if (!args.Ok()) op.Code = kDamaged;
        p_.Ops.push_back(op);
    }

    // Every call appends, so the same text read twice gets two indices.
    uint32_t Text(std::string_view s) {
        p_.Strings.push_back(Name(s));
        return static_cast<uint32_t>(p_.Strings.size() - 1);
    }

    // A string of the program as UTF-8.
    std::string Name(std::string_view s) const { return MovieText(s, version_); }

    // The operation that starts at a byte offset; the end of the program for its end; nothing
    // for an offset inside a record or outside the program.
    std::optional<uint32_t> OpAt(int64_t offset) const {
        // end_ is not in offsets_, so the offset just past the last record is checked first and
        // maps to the op count.
        if (offset == static_cast<int64_t>(end_)) return static_cast<uint32_t>(offsets_.size());
        // Binary search for the first record at or after offset; anything but an exact record
        // start, including negative offsets and offsets past the end, gives nothing.
        const auto it =
            std::lower_bound(offsets_.begin(), offsets_.end(), offset,
                             [](size_t a, int64_t b) { return static_cast<int64_t>(a) < b; });
        if (it == offsets_.end() || static_cast<int64_t>(*it) != offset) return std::nullopt;
        return static_cast<uint32_t>(it - offsets_.begin());
    }

    void Resolve() {
        const auto count = static_cast<uint32_t>(p_.Ops.size());
        for (const auto& [index, target] : branches_) {
            const auto at = OpAt(target);
            // An unresolved target points at the op count with B = 1: with records at bytes 0 and
            // 5, a target of byte 3 gives A = count and B = 1, and the program ends if the branch
            // is taken.
            p_.Ops[index].A = at.value_or(count);
            p_.Ops[index].B = at ? 0 : 1;
        }
        for (const auto& [index, end] : bodies_) {
            FunctionDef& f = p_.Functions[p_.Ops[index].A];
            // A body that ends inside a record ends at the next record.
            const auto it =
                std::lower_bound(offsets_.begin(), offsets_.end(), end,
                                 [](size_t a, int64_t b) { return static_cast<int64_t>(a) < b; });
            // Clamping keeps Begin <= End <= count; it matters when the definition is the last op,
            // whose Begin is already count.
            f.End = std::max(f.Begin, static_cast<uint32_t>(it - offsets_.begin()));
            f.End = std::min(f.End, count);
            f.Begin = std::min(f.Begin, f.End);
            p_.Ops[index].B = f.End; // where the definition goes on
        }
    }

    SwfStream in_;
    Unsupported& unsupported_;
    int version_;
    Program p_;
    std::vector<size_t> offsets_; // the byte offset of each operation
    // Offset just past the last stored record; a branch to it reaches the end of the program.
    size_t end_ = 0;
    std::vector<std::pair<size_t, int64_t>> branches_; // operation, target byte offset
    std::vector<std::pair<size_t, int64_t>> bodies_;   // definition, body end byte offset
};

} // namespace

// Each call builds a fresh Reader. Counts are added to unsupported without clearing it, so one map
// can gather several programs.
std::shared_ptr<const Program> ReadProgram(std::string_view code, Unsupported& unsupported,
                                           int version) {
    return Reader(code, unsupported, version).Read();
}

// Codes outside the table come out in hex: 0x02 gives "action 0x02".
std::string ActionName(int code) {
    if (const Known* k = Find(code)) return k->Name;
    char text[32];
    std::snprintf(text, sizeof text, "action 0x%02X", code);
    return text;
}

// False for codes not in kKnown as well as for rows marked as not running.
bool IsSupported(int code) {
    const Known* k = Find(code);
    return k && k->Runs;
}

} // namespace movie::actions
