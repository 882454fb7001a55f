#pragma once
// Action byte code read into a compact program: one operation per action record, with branch
// offsets turned into operation indices, pushed literals and strings in tables, and function
// bodies kept inline (their definition jumps over them). Reading never fails: a damaged record
// ends the program, and branches that land outside or inside a record end it when taken.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movie::actions {

// Action codes, as the file has them.
enum Code : uint8_t {
    kEnd = 0x00,
    kDamaged = 0x01, // a record that could not be read: nothing to do
    kNextFrame = 0x04,
    kPrevFrame = 0x05,
    kPlay = 0x06,
    kStop = 0x07,
    kToggleQuality = 0x08,
    kStopSounds = 0x09,
    kAdd = 0x0A,
    kSubtract = 0x0B,
    kMultiply = 0x0C,
    kDivide = 0x0D,
    kEquals = 0x0E,
    kLess = 0x0F,
    kAnd = 0x10,
    kOr = 0x11,
    kNot = 0x12,
    kStringEquals = 0x13,
    kStringLength = 0x14,
    kStringExtract = 0x15,
    kPop = 0x17,
    kToInteger = 0x18,
    kGetVariable = 0x1C,
    kSetVariable = 0x1D,
    kSetTarget2 = 0x20,
    kStringAdd = 0x21,
    kGetProperty = 0x22,
    kSetProperty = 0x23,
    kCloneSprite = 0x24,
    kRemoveSprite = 0x25,
    kTrace = 0x26,
    kStartDrag = 0x27,
    kEndDrag = 0x28,
    kStringLess = 0x29,
    kThrow = 0x2A,
    kCastOp = 0x2B,
    kImplementsOp = 0x2C,
    kRandomNumber = 0x30,
    kMBStringLength = 0x31,
    kCharToAscii = 0x32,
    kAsciiToChar = 0x33,
    kGetTime = 0x34,
    kMBStringExtract = 0x35,
    kMBCharToAscii = 0x36,
    kMBAsciiToChar = 0x37,
    kDelete = 0x3A,
    kDelete2 = 0x3B,
    kDefineLocal = 0x3C,
    kCallFunction = 0x3D,
    kReturn = 0x3E,
    kModulo = 0x3F,
    kNewObject = 0x40,
    kDefineLocal2 = 0x41,
    kInitArray = 0x42,
    kInitObject = 0x43,
    kTypeOf = 0x44,
    kTargetPath = 0x45,
    kEnumerate = 0x46,
    kAdd2 = 0x47,
    kLess2 = 0x48,
    kEquals2 = 0x49,
    kToNumber = 0x4A,
    kToString = 0x4B,
    kPushDuplicate = 0x4C,
    kStackSwap = 0x4D,
    kGetMember = 0x4E,
    kSetMember = 0x4F,
    kIncrement = 0x50,
    kDecrement = 0x51,
    kCallMethod = 0x52,
    kNewMethod = 0x53,
    kInstanceOf = 0x54,
    kEnumerate2 = 0x55,
    kBitAnd = 0x60,
    kBitOr = 0x61,
    kBitXor = 0x62,
    kBitLShift = 0x63,
    kBitRShift = 0x64,
    kBitURShift = 0x65,
    kStrictEquals = 0x66,
    kGreater = 0x67,
    kStringGreater = 0x68,
    kExtends = 0x69,
    kGotoFrame = 0x81,
    kGetURL = 0x83,
    kStoreRegister = 0x87,
    kConstantPool = 0x88,
    kWaitForFrame = 0x8A,
    kSetTarget = 0x8B,
    kGoToLabel = 0x8C,
    kWaitForFrame2 = 0x8D,
    kDefineFunction2 = 0x8E,
    kTry = 0x8F,
    kWith = 0x94,
    kPush = 0x96,
    kJump = 0x99,
    kGetURL2 = 0x9A,
    kDefineFunction = 0x9B,
    kIf = 0x9D,
    kCall = 0x9E,
    kGotoFrame2 = 0x9F,
};

struct Literal {
    enum Kind : uint8_t { String, Number, Null, Undefined, Register, Boolean, Constant };
    Kind Type = Undefined;
    double Num = 0;
    uint32_t Index = 0; // String: into Strings; Register, Boolean and Constant: the value
};

struct FunctionDef {
    std::string Name;
    std::vector<std::string> Params;
    std::vector<uint8_t> ParamRegisters; // DefineFunction2: 0 for a parameter held by name
    int Registers = 4;                   // DefineFunction2 asks for its count
    uint16_t Flags = 0;                  // DefineFunction2's preload and suppress bits
    bool Version2 = false;
    uint32_t Begin = 0, End = 0; // the body's operations
};

struct Op {
    uint8_t Code = 0;
    // Push: Literals[A, A + B); If, Jump: the target operation (B = 1 when the target is not
    // an operation: the program ends when it is taken); DefineFunction: Functions[A];
    // ConstantPool: Pools[A]; GotoFrame: the frame; WaitForFrame: skip count in B;
    // GoToLabel, SetTarget: Strings[A]; GetURL: Strings[A] and Strings[B]; GotoFrame2: A the
    // play flag, B the scene bias; StoreRegister: A the register.
    uint32_t A = 0, B = 0;
};

struct Program {
    std::vector<Op> Ops;
    std::vector<Literal> Literals;
    std::vector<std::string> Strings;
    std::vector<std::vector<uint32_t>> Pools; // indices into Strings
    std::vector<FunctionDef> Functions;
    // True when it does more than the frame actions the playhead knows itself (play, stop,
    // goto frame or label, next and previous frame).
    bool NeedsMachine = false;
};

// Codes met that the machine does not run, with their counts (it skips them by their length).
using Unsupported = std::map<int, int>;

// Reads action records up to the end action or the end of the data.
// version: the movie's, whose strings are UTF-8 from 6 and code page 1250 before; the program's
// strings are UTF-8.
std::shared_ptr<const Program> ReadProgram(std::string_view code, Unsupported& unsupported,
                                           int version);

// The name of an action code ("GetURL2"), or "action 0xNN".
std::string ActionName(int code);
// True for the codes the machine runs.
bool IsSupported(int code);

} // namespace movie::actions
