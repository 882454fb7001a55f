/*
 * Runs compiled action programs against the clips of a Scene: Run executes one frame script on a
 * target clip, and Execute walks a range of ops, pushing and popping Values on one stack that
 * every nested call shares. Each Activation holds its code, its current and original target, this,
 * its registers, optional locals, and the stack height Base below which Pop gives Undefined.
 * Objects and functions live in objects_ and are addressed by 1-based ObjectRef ids. A function
 * object keeps its program, its function index, its constant pool and its scope clip. The scene's
 * bounds cap steps, stack depth, string length, objects, variables and call depth. Passing a bound
 * calls Stop, which halts every action until NewTick.
 */
#include "movie/actions/Interpreter.h"

#include "movie/actions/Properties.h"
#include "movie/actions/Scene.h"

#include <algorithm>
#include <cmath>

namespace movie::actions {
namespace {

// Truncates toward zero, and NaN and infinities become 0: 3.7 gives 3 and -3.7 gives -3.
double Integer(double d) {
    return std::isfinite(d) ? std::trunc(d) : 0;
}

bool IsNothing(const Value& v) {
    return std::holds_alternative<Undefined>(v) || std::holds_alternative<Null>(v);
}

} // namespace

// Four global registers, which Run hands to each frame script and takes back when the script ends.
Machine::Machine(Scene& scene) : scene_(scene), globalRegisters_(4) {}

// Called once per tick. It clears the step count and lifts a Stop, so scripts stopped during the
// last tick run again.
void Machine::NewTick() {
    steps_ = 0;
    stopped_ = false;
}

// Only the first stop of a tick is reported; later ones only keep stopped_ set.
void Machine::Stop(const std::string& why) {
    if (!stopped_) scene_.Report(why);
    stopped_ = true;
}

// At the depth bound the value is dropped and the tick's actions stop.
void Machine::Push(Value v) {
    if (stack_.size() >= scene_.Bounds().StackDepth) {
        Stop("a script went past its bounds (stack depth); that frame's actions were stopped");
        return;
    }
    stack_.push_back(std::move(v));
}

// Never takes a value below the activation's Base, so a called function cannot consume its
// caller's operands. An empty frame gives Undefined.
Value Machine::Pop(Activation& a) {
    if (stack_.size() <= a.Base) return Undefined{};
    Value v = std::move(stack_.back());
    stack_.pop_back();
    return v;
}

// The count is popped first, then that many values, the topmost first, so args[0] is the value
// pushed last. The count is clamped to what this activation holds: a count of 5 with two values
// above Base gives two args. A count that is zero, negative or NaN gives none.
std::vector<Value> Machine::PopArgs(Activation& a) {
    const double n = scene_.Convert().Number(Pop(a));
    const size_t available = stack_.size() - std::min(stack_.size(), a.Base);
    const size_t count = n > 0 ? std::min(static_cast<size_t>(std::min(n, 1e9)), available) : 0;
    std::vector<Value> args;
    for (size_t i = 0; i < count; ++i)
        args.push_back(Pop(a));
    return args;
}

// Checks a string length against the bound. False means the tick has been stopped.
bool Machine::Count(size_t bytes) {
    if (bytes <= scene_.Bounds().StringBytes) return true;
    Stop("a script went past its bounds (string length); that frame's actions were stopped");
    return false;
}

// From version 7 on, names are case-sensitive. Before that, keys are folded to ASCII lower case,
// so "Ball" and "ball" name the same variable.
std::string Machine::Key(const std::string& name) const {
    if (scene_.Data().Version >= 7) return name;
    std::string key = name;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

std::string Machine::Text(const Value& v) const {
    return scene_.conv_.String(v);
}

// Turns a push literal into a Value. Strings index the program's string table. A register out of
// range gives Undefined. A constant goes through the pool chosen by the last ConstantPool op, and
// a negative a.Pool or an index outside that pool gives Undefined.
Value Machine::Load(const Activation& a, const Literal& l) const {
    const Program& p = *a.Code;
    switch (l.Type) {
    case Literal::String:
        return p.Strings[l.Index];
    case Literal::Number:
        return l.Num;
    case Literal::Null:
        return Null{};
    case Literal::Register:
        return l.Index < a.Registers.size() ? a.Registers[l.Index] : Value{Undefined{}};
    case Literal::Boolean:
        return l.Index != 0;
    case Literal::Constant:
        if (a.Pool >= 0 && l.Index < p.Pools[static_cast<size_t>(a.Pool)].size())
            return p.Strings[p.Pools[static_cast<size_t>(a.Pool)][l.Index]];
        return Undefined{};
    default:
        return Undefined{};
    }
}

// Only a ClipRef names a clip, and only while the scene still finds its id.
Clip* Machine::ClipOf(const Value& v) const {
    const auto* c = std::get_if<ClipRef>(&v);
    return c ? scene_.Find(c->Id) : nullptr;
}

// Walks a slash or dot path from the current target, or from the root when the path starts with
// '/'. Each segment is tried as _parent, then _root or _level0, then this, then a child by name,
// and last as a variable holding a clip (locals are searched for the first segment only). Example:
// "ball/../hand" goes to the child ball, back up to the parent, then to hand. Any step that finds
// nothing makes the result null.
Clip* Machine::Resolve(Activation& a, const std::string& path) {
    Clip* c = a.Target;
    size_t i = 0;
    if (!path.empty() && path[0] == '/') {
        c = scene_.root_.get();
        i = 1;
    }
    bool first = true;
    while (c && i < path.size()) {
        // A whole ".." segment steps to the parent; i += 3 skips the segment and its slash, or
        // runs past the end of the path.
        if (path.compare(i, 2, "..") == 0 && (i + 2 == path.size() || path[i + 2] == '/')) {
            c = c->Parent;
            i += 3;
            continue;
        }
        const size_t end = std::min(path.find_first_of("/.", i), path.size());
        const std::string segment = Key(path.substr(i, end - i));
        // i moves past the separator. At the end of the path it becomes size() + 1, which ends the
        // loop. Empty segments from doubled separators are skipped.
        i = end + 1;
        if (segment.empty()) continue;
        const bool wasFirst = std::exchange(first, false);
        if (segment == "_parent") {
            c = c->Parent;
        } else if (segment == "_root" || segment == "_level0") {
            c = scene_.root_.get();
        } else if (segment == "this") {
            // A this that is not a clip leaves the walk where it is.
            if (Clip* self = ClipOf(a.This)) c = self;
        } else {
            Clip* next = nullptr;
            for (const auto& [depth, child] : c->Children)
                if (Key(child->Name) == segment) {
                    next = child.get();
                    break;
                }
            if (!next) {
                // A variable that holds a clip.
                if (wasFirst && a.Locals)
                    if (auto it = a.Locals->find(segment); it != a.Locals->end())
                        next = ClipOf(it->second);
                if (auto it = c->Variables.find(segment); !next && it != c->Variables.end())
                    next = ClipOf(it->second);
            }
            c = next;
        }
    }
    return c;
}

// The last ':' wins over any dot, so "_root.a:b" resolves the owner "_root.a" and reads b from it.
// A separator at position 0 does not split. A slash path with no colon or dot names a clip. A
// plain name is tried as this, _root or _level0, _parent, then the locals, then a member of the
// target.
Value Machine::Lookup(Activation& a, const std::string& path) {
    const size_t colon = path.rfind(':');
    const size_t dot = path.rfind('.');
    const size_t split = colon != std::string::npos ? colon : dot;
    if (split != std::string::npos && split > 0) {
        const Value owner = Owner(a, path.substr(0, split));
        return std::holds_alternative<Undefined>(owner) ? owner
                                                        : GetMember(owner, path.substr(split + 1));
    }
    if (path.find('/') != std::string::npos) {
        Clip* c = Resolve(a, path);
        return c ? Value{ClipRef{c->Id}} : Value{Undefined{}};
    }
    const std::string key = Key(path);
    if (key == "this") return a.This;
    if (key == "_root" || key == "_level0") return ClipRef{scene_.root_->Id};
    if (key == "_parent")
        return a.Target->Parent ? Value{ClipRef{a.Target->Parent->Id}} : Value{Undefined{}};
    if (a.Locals)
        if (auto it = a.Locals->find(key); it != a.Locals->end()) return it->second;
    return GetMember(ClipRef{a.Target->Id}, path);
}

// Splits like Lookup and returns false only when the owner cannot be found. A plain name updates
// an existing local; otherwise it becomes a member of the target, so assignment never creates a
// local.
bool Machine::Assign(Activation& a, const std::string& path, const Value& v) {
    const size_t colon = path.rfind(':');
    const size_t dot = path.rfind('.');
    const size_t split = colon != std::string::npos ? colon : dot;
    if (split != std::string::npos && split > 0) {
        const Value owner = Owner(a, path.substr(0, split));
        if (std::holds_alternative<Undefined>(owner)) return false;
        SetMember(owner, path.substr(split + 1), v);
        return true;
    }
    if (a.Locals)
        if (auto it = a.Locals->find(Key(path)); it != a.Locals->end()) {
            it->second = v;
            return true;
        }
    SetMember(ClipRef{a.Target->Id}, path, v);
    return true;
}

// On a clip the lookup order is a property name, then variables, then children by name, then a
// named text field. A FieldRef answers only "text", an ObjectRef reads its object's members, and a
// string answers only "length", measured by the scene's conversions.
Value Machine::GetMember(const Value& object, const std::string& name) {
    if (Clip* c = ClipOf(object)) {
        if (const int p = PropertyIndex(name); p >= 0) return GetProperty(scene_, *c, p);
        const std::string key = Key(name);
        if (auto it = c->Variables.find(key); it != c->Variables.end()) return it->second;
        for (const auto& [depth, child] : c->Children)
            if (Key(child->Name) == key) return ClipRef{child->Id};
        return FieldNamed(*c, key);
    }
    if (const auto* f = std::get_if<FieldRef>(&object))
        return Key(name) == Key("text") ? FieldTextOf(*f) : Value{Undefined{}};
    if (const auto* o = std::get_if<ObjectRef>(&object); o && o->Id <= objects_.size()) {
        const auto& members = objects_[o->Id - 1].Members;
        const auto it = members.find(Key(name));
        return it != members.end() ? it->second : Value{Undefined{}};
    }
    if (const auto* s = std::get_if<std::string>(&object); s && name == "length")
        return static_cast<double>(scene_.conv_.Length(*s));
    return Undefined{};
}

// A property name on a clip goes to SetProperty, and "text" on a field goes to SetFieldText.
// Otherwise the member map of the clip or object takes the value. An existing key is always
// overwritten. A new key is refused, and the tick stopped, once the map holds VariablesPerClip
// entries, and this bound also applies to objects.
void Machine::SetMember(const Value& object, const std::string& name, const Value& v) {
    std::map<std::string, Value>* members = nullptr;
    if (Clip* c = ClipOf(object)) {
        if (const int p = PropertyIndex(name); p >= 0) {
            SetProperty(scene_, *c, p, v);
            return;
        }
        members = &c->Variables;
    } else if (const auto* o = std::get_if<ObjectRef>(&object); o && o->Id <= objects_.size()) {
        members = &objects_[o->Id - 1].Members;
    } else if (const auto* f = std::get_if<FieldRef>(&object); f && Key(name) == Key("text")) {
        SetFieldText(*f, v);
    }
    if (!members) return;
    const std::string key = Key(name);
    auto it = members->find(key);
    if (it != members->end()) {
        it->second = v;
    } else if (members->size() < scene_.Bounds().VariablesPerClip) {
        members->emplace(key, v);
    } else {
        Stop("a script went past its bounds (variables); that frame's actions were stopped");
    }
}

// Resolves, for Lookup and Assign, the part of a path before the last ':' or '.'. It gives a clip
// when the path resolves to one; otherwise a text field named by the path's last segment on the
// clip that the rest of the path names.
Value Machine::Owner(Activation& a, const std::string& path) {
    if (Clip* c = Resolve(a, path)) return ClipRef{c->Id};
    // The last name of the path may be a text field on the timeline the rest names.
    const size_t split = path.find_last_of("/.");
    Clip* parent = split == std::string::npos ? a.Target : Resolve(a, path.substr(0, split));
    // For "/name" the split is at 0, so the field is looked for on the root.
    if (split == 0) parent = scene_.root_.get();
    const std::string name = split == std::string::npos ? path : path.substr(split + 1);
    return parent ? FieldNamed(*parent, Key(name)) : Value{Undefined{}};
}

// Scans the clip's display list for a named instance whose name matches and whose character at
// that depth is a text field, and gives a FieldRef of the clip id and that depth.
Value Machine::FieldNamed(const Clip& clip, const std::string& key) const {
    for (const auto& [depth, inst] : clip.List)
        if (!inst.Name.empty() && Key(inst.Name) == key && scene_.FieldAt(clip, depth))
            return FieldRef{clip.Id, depth};
    return Undefined{};
}

// Order of lookup: first a bound variable that is defined, converted to text; then text set by
// script for that depth; then the field's own initial text.
Value Machine::FieldTextOf(const FieldRef& f) {
    Clip* c = scene_.Find(f.Clip);
    const EditText* field = c ? scene_.FieldAt(*c, f.Depth) : nullptr;
    if (!field) return Undefined{};
    if (!field->Variable.empty()) {
        Value v = GetVariable(*c, field->Variable);
        if (!std::holds_alternative<Undefined>(v)) return Value{Text(v)};
    }
    if (const std::string* text = scene_.FieldText(*c, f.Depth)) return *text;
    return field->Text;
}

void Machine::SetFieldText(const FieldRef& f, const Value& v) {
    Clip* c = scene_.Find(f.Clip);
    const EditText* field = c ? scene_.FieldAt(*c, f.Depth) : nullptr;
    if (!field) return;
    // A field with a variable shows the variable: the text goes there, and both stay in step.
    if (!field->Variable.empty()) {
        SetVariable(*c, field->Variable, Text(v));
        return;
    }
    const MovieRenderer::Instance& inst = c->List.at(f.Depth);
    c->FieldTexts[f.Depth] = {inst.Character, inst.PlacedFrame, Text(v)};
}

// Ids are 1-based: the first object is ObjectRef 1 at objects_[0]. Past the object bound this
// gives Undefined and stops the tick, so callers check the result.
Value Machine::NewObject() {
    if (objects_.size() >= scene_.Bounds().Objects) {
        Stop("a script went past its bounds (objects); that frame's actions were stopped");
        return Undefined{};
    }
    objects_.emplace_back();
    return ObjectRef{static_cast<uint32_t>(objects_.size())};
}

void Machine::Goto(Clip& clip, const Value& frame, bool play, int bias) {
    Clip* c = &clip;
    int target = -1;
    if (const auto* s = std::get_if<std::string>(&frame)) {
        // "label", "12", or with a clip: "/ball:12", "_root.ball:label".
        std::string what = *s;
        if (const size_t colon = what.rfind(':'); colon != std::string::npos) {
            // An activation with only the clip as target, so the clip part of the string resolves
            // from the clip being sent to.
            Activation a;
            a.Target = &clip;
            c = Resolve(a, what.substr(0, colon));
            what = what.substr(colon + 1);
        }
        if (!c) return;
        const double n = scene_.conv_.Number(what);
        // Clamped before the int cast so that huge numbers cannot overflow it.
        target = std::isfinite(n) ? static_cast<int>(std::clamp(n, -1e6, 1e6)) - 1 + bias
                                  : c->Line->FrameOfLabel(what);
    } else {
        const double n = scene_.conv_.Number(frame);
        if (!std::isfinite(n)) return;
        target = static_cast<int>(std::clamp(n, -1e6, 1e6)) - 1 + bias;
    }
    if (target < 0) return;
    scene_.Jump(*c, target);
    c->State.Playing = play;
}

// The timeline methods are matched in ASCII lower case in every version. Any other name is looked
// up as a member of the clip and called with the clip as this.
Value Machine::CallClipMethod(Clip& clip, const std::string& name, const std::vector<Value>& args) {
    const std::string key = Key(name);
    const Value first = args.empty() ? Value{Undefined{}} : args.front();
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    if (lower == "gotoandstop" || lower == "gotoandplay") {
        Goto(clip, first, lower == "gotoandplay", 0);
    } else if (lower == "play" || lower == "stop") {
        clip.State.Playing = lower == "play";
    } else if (lower == "nextframe" || lower == "prevframe") {
        clip.State.Playing = false;
        scene_.Jump(clip, clip.State.Frame + (lower == "nextframe" ? 1 : -1));
    } else {
        return Call(GetMember(ClipRef{clip.Id}, name), ClipRef{clip.Id}, args);
    }
    return Undefined{};
}

// Only objects that carry code can be called; anything else gives Undefined. The function runs
// against its scope clip, or the root if that clip is gone. Its this is self, unless self is
// undefined or null, in which case this is the scope clip. Its stack floor is the current height.
Value Machine::Call(const Value& function, const Value& self, std::vector<Value> args) {
    const auto* ref = std::get_if<ObjectRef>(&function);
    if (!ref || ref->Id > objects_.size() || !objects_[ref->Id - 1].Code) return Undefined{};
    if (depth_ >= scene_.Bounds().CallDepth) {
        Stop("a script went past its bounds (nested calls); that frame's actions were stopped");
        return Undefined{};
    }
    // Copied: the call may add objects, which moves them.
    const Object fn = objects_[ref->Id - 1];
    const FunctionDef& f = fn.Code->Functions[fn.Function];
    std::map<std::string, Value> locals;
    Activation b;
    b.Code = fn.Code;
    b.Target = scene_.Find(fn.Scope);
    if (!b.Target) b.Target = scene_.root_.get();
    b.Original = b.Target;
    b.This = IsNothing(self) ? Value{ClipRef{b.Target->Id}} : self;
    b.Locals = &locals;
    b.Pool = fn.Pool;
    b.Base = stack_.size();
    // Missing arguments are padded with Undefined so every parameter gets a value.
    args.resize(std::max(args.size(), f.Params.size()), Undefined{});
    // Register 0 is left alone. Preloaded values fill registers 1, 2 and onward in flag order
    // (this, arguments, super, _root, _parent, _global), only for flags that are set and only
    // while registers remain. Example: flags 0x0100 | 0x4000 put this in register 1 and _root in
    // register 2.
    if (f.Version2) {
        b.Registers.assign(static_cast<size_t>(std::max(f.Registers, 1)), Undefined{});
        size_t r = 1;
        const auto preload = [&](uint16_t bit, Value v) {
            if ((f.Flags & bit) && r < b.Registers.size()) b.Registers[r++] = std::move(v);
        };
        Clip* parent = b.Target->Parent;
        preload(0x0100, b.This);
        preload(0x0400, Undefined{}); // arguments
        preload(0x1000, Undefined{}); // super
        preload(0x4000, ClipRef{scene_.root_->Id});
        preload(0x8000, parent ? Value{ClipRef{parent->Id}} : Value{Undefined{}});
        preload(0x0001, Undefined{}); // _global
    } else {
        // The older kind of function gets four fresh registers, not the global ones.
        b.Registers.assign(4, Undefined{});
    }
    // A parameter given register 0, or a register past the count, becomes a local instead.
    for (size_t i = 0; i < f.Params.size(); ++i) {
        const uint8_t reg = f.ParamRegisters[i];
        if (reg != 0 && reg < b.Registers.size())
            b.Registers[reg] = args[i];
        else
            locals[Key(f.Params[i])] = args[i];
    }
    ++depth_;
    Value result = Execute(b, f.Begin, f.End);
    --depth_;
    // Drops whatever the body left above its floor, including after a Stop or a throw.
    stack_.resize(std::min(stack_.size(), b.Base));
    return result;
}

// Frame scripts share the global registers: they are copied in, and written back after the script,
// so a value one frame script stores in a register is seen by the next. There are no locals, so
// definitions and assignments land on the target clip.
void Machine::Run(const std::shared_ptr<const Program>& program, Clip& target) {
    Activation a;
    a.Code = program;
    a.Target = a.Original = &target;
    a.This = ClipRef{target.Id};
    a.Registers = globalRegisters_;
    a.Base = stack_.size();
    Execute(a, 0, static_cast<uint32_t>(program->Ops.size()));
    globalRegisters_ = a.Registers;
    stack_.resize(std::min(stack_.size(), a.Base));
}

// Reads a path as a script on the target would, without locals. FieldTextOf uses it for bound
// variables.
Value Machine::GetVariable(Clip& target, const std::string& path) {
    Activation a;
    a.Target = a.Original = &target;
    a.This = ClipRef{target.Id};
    return Lookup(a, path);
}

bool Machine::SetVariable(Clip& target, const std::string& path, const Value& value) {
    Activation a;
    a.Target = a.Original = &target;
    a.This = ClipRef{target.Id};
    return Assign(a, path, value);
}

// Runs the ops from begin up to end, with end clamped to the program. It returns a Return's value,
// or Undefined at the end, on a throw, or on a jump to the end. Every op counts toward the
// steps-per-tick bound, which nested calls share.
Value Machine::Execute(Activation& a, uint32_t begin, uint32_t end) {
    const Program& p = *a.Code;
    Conversions& cv = scene_.conv_;
    end = std::min<uint32_t>(end, static_cast<uint32_t>(p.Ops.size()));
    const auto number = [&] { return cv.Number(Pop(a)); };
    const auto text = [&] { return Text(Pop(a)); };
    const auto setTarget = [&](Clip* c) {
        // An unknown target leaves actions going to the clip they belong to.
        a.Target = c ? c : a.Original;
    };
    for (uint32_t pc = begin; pc < end && !stopped_;) {
        if (++steps_ > scene_.Bounds().StepsPerTick) {
            Stop("a script ran more than " + std::to_string(scene_.Bounds().StepsPerTick) +
                 " steps in one frame; that frame's actions were stopped");
            break;
        }
        const Op& op = p.Ops[pc++];
        switch (op.Code) {
        case kNextFrame:
        case kPrevFrame:
            a.Target->State.Playing = false;
            scene_.Jump(*a.Target, a.Target->State.Frame + (op.Code == kNextFrame ? 1 : -1));
            break;
        case kPlay:
        case kStop:
            a.Target->State.Playing = op.Code == kPlay;
            break;
        case kAdd:
        case kSubtract:
        case kMultiply:
        case kDivide:
        case kModulo: {
            // Operands come off in reverse, with y on top: push 7 then 2, and Subtract gives 5.
            const double y = number(), x = number();
            Push(op.Code == kAdd        ? x + y
                 : op.Code == kSubtract ? x - y
                 : op.Code == kMultiply ? x * y
                 : op.Code == kDivide   ? x / y
                                        : std::fmod(x, y));
            break;
        }
        case kEquals:
        case kLess: {
            const double y = number(), x = number();
            Push(op.Code == kEquals ? x == y : x < y);
            break;
        }
        case kAnd:
        case kOr: {
            const bool y = cv.Boolean(Pop(a)), x = cv.Boolean(Pop(a));
            Push(op.Code == kAnd ? x && y : x || y);
            break;
        }
        case kNot:
            Push(!cv.Boolean(Pop(a)));
            break;
        case kStringEquals:
        case kStringLess:
        case kStringGreater: {
            // Compares by bytes, through std::string ordering.
            const std::string y = text(), x = text();
            Push(op.Code == kStringEquals ? x == y : op.Code == kStringLess ? x < y : x > y);
            break;
        }
        case kStringLength:
        case kMBStringLength:
            Push(static_cast<double>(cv.Length(text())));
            break;
        case kStringExtract:
        case kMBStringExtract: {
            // The stack holds the string, the index and the count, with the count on top, and the
            // 1-based index becomes 0-based. Example: "hello", 2, 3 calls Substring(s, 1, 3). A
            // count below -1 is raised to -1.
            const double count = Integer(number()), index = Integer(number());
            const std::string s = text();
            Push(cv.Substring(s, static_cast<int64_t>(std::clamp(index, 1.0, 1e15)) - 1,
                              static_cast<int64_t>(std::clamp(count, -1.0, 1e15))));
            break;
        }
        case kPop:
            Pop(a);
            break;
        case kToInteger:
            Push(Integer(number()));
            break;
        case kGetVariable:
            Push(Lookup(a, text()));
            break;
        case kSetVariable: {
            const Value v = Pop(a);
            Assign(a, text(), v);
            break;
        }
        case kSetTarget2: {
            const Value t = Pop(a);
            Clip* c = ClipOf(t);
            // For a string target, empty means the original clip; otherwise the string is resolved
            // as a path, and an unresolved path also falls back to the original clip.
            if (!c && std::holds_alternative<std::string>(t)) {
                const std::string& path = std::get<std::string>(t);
                c = path.empty() ? a.Original : Resolve(a, path);
            }
            setTarget(c);
            break;
        }
        case kStringAdd:
        case kAdd2: {
            const Value y = Pop(a), x = Pop(a);
            Value sum = op.Code == kAdd2 ? cv.Add(x, y) : Value{Text(x) + Text(y)};
            // A string result over the length bound is not pushed, and the tick is stopped.
            if (const auto* s = std::get_if<std::string>(&sum); s && !Count(s->size())) break;
            Push(std::move(sum));
            break;
        }
        case kGetProperty:
        case kSetProperty: {
            // SetProperty pops the value, then the index, then the target; GetProperty pops only
            // the index and the target. A target that is not a clip is read as a path, empty
            // meaning the current target. An index outside 0 to kPropertyCount - 1 is ignored, and
            // GetProperty then pushes Undefined; 1.5 is cast to 1.
            const Value v = op.Code == kSetProperty ? Pop(a) : Value{};
            const double index = number();
            const Value t = Pop(a);
            Clip* c = ClipOf(t);
            if (!c) {
                const std::string path = Text(t);
                c = path.empty() ? a.Target : Resolve(a, path);
            }
            const int i = index >= 0 && index < kPropertyCount ? static_cast<int>(index) : -1;
            if (op.Code == kSetProperty) {
                if (c && i >= 0) SetProperty(scene_, *c, i, v);
            } else {
                Push(c && i >= 0 ? GetProperty(scene_, *c, i) : Value{Undefined{}});
            }
            break;
        }
        // These ops only pop their operands, so the stack stays balanced.
        case kCloneSprite:
            Pop(a);
            Pop(a);
            Pop(a);
            break;
        case kRemoveSprite:
        case kTrace:
        case kWaitForFrame2:
            Pop(a);
            break;
        // Pops the target and the lock flag, then a constrain flag; when that flag is true, four
        // bounds follow.
        case kStartDrag:
            Pop(a);
            Pop(a);
            if (cv.Boolean(Pop(a)))
                for (int i = 0; i < 4; ++i)
                    Pop(a);
            break;
        // Ends only this activation, returning Undefined to its caller.
        case kThrow:
            Pop(a);
            return Undefined{};
        case kCastOp: {
            const Value object = Pop(a);
            Pop(a);
            Push(object);
            break;
        }
        case kImplementsOp:
            Pop(a);
            PopArgs(a);
            break;
        // A range below 1 after truncation, or a missing Random callback, pushes 0. Otherwise
        // Random is asked for a value, with the range capped at 2147483647.
        case kRandomNumber: {
            const double range = Integer(number());
            const int r = range >= 1 ? static_cast<int>(std::min(range, 2147483647.0)) : 0;
            Push(static_cast<double>(r > 0 && scene_.Random ? scene_.Random(r) : 0));
            break;
        }
        case kCharToAscii:
        case kMBCharToAscii:
            Push(static_cast<double>(cv.FirstCode(text())));
            break;
        case kAsciiToChar:
        case kMBAsciiToChar:
            Push(cv.FromCode(static_cast<uint32_t>(ToInt32(number()))));
            break;
        case kGetTime:
            Push(static_cast<double>(scene_.Clock ? scene_.Clock() : 0));
            break;
        // Pops the name, then the object. The member is erased from a clip's variables or an
        // object's members, and true is pushed whether or not it existed.
        case kDelete: {
            const std::string name = Key(text());
            const Value object = Pop(a);
            if (Clip* c = ClipOf(object)) c->Variables.erase(name);
            if (const auto* o = std::get_if<ObjectRef>(&object); o && o->Id <= objects_.size())
                objects_[o->Id - 1].Members.erase(name);
            Push(true);
            break;
        }
        case kDelete2: {
            const std::string name = Key(text());
            // A local of that name is erased first; the target's variable goes only when there is
            // no such local.
            if (!a.Locals || !a.Locals->erase(name)) a.Target->Variables.erase(name);
            Push(true);
            break;
        }
        // Outside a function (no locals), DefineLocal sets a member of the target and DefineLocal2
        // does nothing. Inside one, DefineLocal always sets, and DefineLocal2 adds Undefined only
        // for a new name. Once VariablesPerClip locals exist, no local is set or updated, and no
        // Stop follows.
        case kDefineLocal:
        case kDefineLocal2: {
            const Value v = op.Code == kDefineLocal ? Pop(a) : Value{};
            const std::string name = text();
            if (!a.Locals) {
                if (op.Code == kDefineLocal) SetMember(ClipRef{a.Target->Id}, name, v);
            } else if (op.Code == kDefineLocal || !a.Locals->count(Key(name))) {
                if (a.Locals->size() < scene_.Bounds().VariablesPerClip) (*a.Locals)[Key(name)] = v;
            }
            break;
        }
        // Pops the name, then the count and the arguments. The name is looked up like a variable
        // and called with no this, so it runs with its scope clip as this.
        case kCallFunction: {
            const std::string name = text();
            std::vector<Value> args = PopArgs(a);
            Push(Call(Lookup(a, name), Undefined{}, std::move(args)));
            break;
        }
        case kReturn:
            return Pop(a);
        // NewMethod also pops the owner. The object is made before the constructor is looked up,
        // the constructor's return value is dropped, and the object is pushed even when no
        // constructor is found.
        case kNewObject:
        case kNewMethod: {
            const std::string name = text();
            const Value owner = op.Code == kNewMethod ? Pop(a) : Value{};
            std::vector<Value> args = PopArgs(a);
            const Value object = NewObject();
            const Value constructor =
                op.Code == kNewMethod ? GetMember(owner, name) : Lookup(a, name);
            if (!IsNothing(object)) Call(constructor, object, std::move(args));
            Push(object);
            break;
        }
        // Pops the count. For an array, the values follow in order: the top is index 0, then 1,
        // and so on. For an object, each value is popped and then its name. The count is clamped
        // to the stack height, and pops past Base give Undefined. Arrays also get a "length".
        case kInitArray:
        case kInitObject: {
            const double n = Integer(number());
            const Value object = NewObject();
            const size_t count =
                static_cast<size_t>(std::clamp(n, 0.0, static_cast<double>(stack_.size())));
            for (size_t i = 0; i < count && !stopped_; ++i) {
                const Value v = Pop(a);
                const std::string name = op.Code == kInitArray
                                             ? Conversions::NumberText(static_cast<double>(i))
                                             : text();
                SetMember(object, name, v);
            }
            if (op.Code == kInitArray) SetMember(object, "length", static_cast<double>(count));
            Push(object);
            break;
        }
        // The checks run in sequence, and the last one that matches decides. An ObjectRef is
        // "function" when its object has code; anything unmatched stays "undefined".
        case kTypeOf: {
            const Value v = Pop(a);
            const char* type = "undefined";
            if (std::holds_alternative<double>(v)) type = "number";
            if (std::holds_alternative<std::string>(v)) type = "string";
            if (std::holds_alternative<bool>(v)) type = "boolean";
            if (std::holds_alternative<Null>(v)) type = "null";
            if (std::holds_alternative<ClipRef>(v)) type = "movieclip";
            if (std::holds_alternative<FieldRef>(v)) type = "object";
            if (const auto* o = std::get_if<ObjectRef>(&v))
                type = o->Id <= objects_.size() && objects_[o->Id - 1].Code ? "function" : "object";
            Push(std::string(type));
            break;
        }
        // Only clips give a path: their text conversion. Anything else gives Undefined.
        case kTargetPath: {
            const Value v = Pop(a);
            Push(ClipOf(v) ? Value{Text(v)} : Value{Undefined{}});
            break;
        }
        case kEnumerate:
        case kEnumerate2:
            // Members are not listed: the loop over them ends at once.
            Pop(a);
            Push(Null{});
            break;
        // Greater reuses Less with the operands swapped.
        case kLess2: {
            const Value y = Pop(a), x = Pop(a);
            Push(cv.Less(x, y));
            break;
        }
        case kGreater: {
            const Value y = Pop(a), x = Pop(a);
            Push(cv.Less(y, x));
            break;
        }
        case kEquals2: {
            const Value y = Pop(a), x = Pop(a);
            Push(cv.Equals(x, y));
            break;
        }
        // Values of different types are never equal; values of the same type compare with ==.
        case kStrictEquals: {
            const Value y = Pop(a), x = Pop(a);
            const auto* dx = std::get_if<double>(&x);
            const auto* dy = std::get_if<double>(&y);
            Push(dx && dy ? *dx == *dy : x == y);
            break;
        }
        case kToNumber:
            Push(number());
            break;
        case kToString:
            Push(text());
            break;
        // Copies the top value that lies above this activation's Base, or pushes Undefined when
        // there is none.
        case kPushDuplicate: {
            const Value v = stack_.size() > a.Base ? stack_.back() : Value{Undefined{}};
            Push(v);
            break;
        }
        case kStackSwap: {
            const Value y = Pop(a), x = Pop(a);
            Push(y);
            Push(x);
            break;
        }
        case kGetMember: {
            const std::string name = text();
            const Value object = Pop(a);
            Push(GetMember(object, name));
            break;
        }
        // Pops the value, then the name, then the object.
        case kSetMember: {
            const Value v = Pop(a);
            const std::string name = text();
            const Value object = Pop(a);
            SetMember(object, name, v);
            break;
        }
        case kIncrement:
        case kDecrement:
            Push(number() + (op.Code == kIncrement ? 1 : -1));
            break;
        // Pops the name, the object, then the count and the arguments. An empty, undefined or null
        // name calls the object itself. A clip tries the timeline methods first. Any other object
        // has the named member called, with the object as this.
        case kCallMethod: {
            const Value name = Pop(a);
            const Value object = Pop(a);
            std::vector<Value> args = PopArgs(a);
            const std::string method = IsNothing(name) ? std::string() : Text(name);
            if (method.empty())
                Push(Call(object, Undefined{}, std::move(args)));
            else if (Clip* c = ClipOf(object))
                Push(CallClipMethod(*c, method, args));
            else
                Push(Call(GetMember(object, method), object, std::move(args)));
            break;
        }
        // InstanceOf always gives false; Extends only pops.
        case kInstanceOf:
        case kExtends: {
            Pop(a);
            Pop(a);
            if (op.Code == kInstanceOf) Push(false);
            break;
        }
        case kBitAnd:
        case kBitOr:
        case kBitXor:
        case kBitLShift:
        case kBitRShift:
        case kBitURShift: {
            // Shift counts use the low five bits, so a shift by 33 shifts by 1. The left shift
            // goes through uint32_t. The unsigned right shift gives 0 to 4294967295, so -1 >>> 0
            // is 4294967295.
            const int32_t y = ToInt32(number()), x = ToInt32(number());
            const int shift = y & 31;
            double r = 0;
            switch (op.Code) {
            case kBitAnd:
                r = x & y;
                break;
            case kBitOr:
                r = x | y;
                break;
            case kBitXor:
                r = x ^ y;
                break;
            case kBitLShift:
                r = static_cast<int32_t>(static_cast<uint32_t>(x) << shift);
                break;
            case kBitRShift:
                r = x >> shift;
                break;
            default:
                r = static_cast<uint32_t>(x) >> shift;
            }
            Push(r);
            break;
        }
        // op.A is already a 0-based frame. Unlike GotoFrame2, this leaves the play state alone.
        case kGotoFrame:
            scene_.Jump(*a.Target, static_cast<int>(op.A));
            break;
        case kGetURL:
            scene_.Report("getURL ignored: " + p.Strings[op.A]);
            break;
        case kGetURL2: {
            Pop(a);
            scene_.Report("getURL ignored: " + text());
            break;
        }
        // Copies the top of the stack into the register without popping it.
        case kStoreRegister:
            if (op.A < a.Registers.size())
                a.Registers[op.A] = stack_.size() > a.Base ? stack_.back() : Value{Undefined{}};
            break;
        // Selects one of the program's pools for later constant literals; a function object
        // captures the pool current when it is defined.
        case kConstantPool:
            a.Pool = static_cast<int>(op.A);
            break;
        case kSetTarget: {
            const std::string& path = p.Strings[op.A];
            setTarget(path.empty() ? a.Original : Resolve(a, path));
            break;
        }
        // An unknown label, for which FrameOfLabel is below 0, leaves the clip where it is.
        case kGoToLabel:
            if (const int f = a.Target->Line->FrameOfLabel(p.Strings[op.A]); f >= 0)
                scene_.Jump(*a.Target, f);
            break;
        // The function object keeps this program, the current pool and the current target as its
        // scope. Unnamed functions are pushed. Named ones become a local inside a function, and a
        // member of the target elsewhere. When the object bound is hit nothing is defined, but pc
        // = op.B still skips the body.
        case kDefineFunction:
        case kDefineFunction2: {
            const Value function = NewObject();
            if (const auto* ref = std::get_if<ObjectRef>(&function)) {
                Object& o = objects_[ref->Id - 1];
                o.Code = a.Code;
                o.Function = op.A;
                o.Pool = a.Pool;
                o.Scope = a.Target->Id;
                const std::string& name = p.Functions[op.A].Name;
                if (name.empty())
                    Push(function);
                else if (a.Locals)
                    (*a.Locals)[Key(name)] = function;
                else
                    SetMember(ClipRef{a.Target->Id}, name, function);
            }
            pc = op.B;
            break;
        }
        // Pushes literals op.A to op.A + op.B - 1, and stops early once a push hits the stack
        // bound.
        case kPush:
            for (uint32_t i = op.A; i < op.A + op.B && !stopped_; ++i)
                Push(Load(a, p.Literals[i]));
            break;
        // If pops a condition and falls through when it is false. A set op.B marks a jump to the
        // end, which returns at once; otherwise pc goes to op.A, which is an op index.
        case kJump:
        case kIf:
            if (op.Code == kIf && !cv.Boolean(Pop(a))) break;
            if (op.B) return Undefined{}; // to no action: the end
            pc = op.A;
            break;
        // Runs another frame's scripts on the target now, as nested Run calls that share the stack
        // and the global registers. A non-numeric string is a label, and numbers are 1-based, so 1
        // runs frame index 0. A frame outside the clip, or a call depth already at its bound, does
        // nothing and calls no Stop.
        case kCall: {
            const Value frame = Pop(a);
            Clip& c = *a.Target;
            const double n = cv.Number(frame);
            const int f = std::holds_alternative<std::string>(frame) && !std::isfinite(n)
                              ? c.Line->FrameOfLabel(std::get<std::string>(frame))
                              : static_cast<int>(std::clamp(Integer(n), -1.0, 1e6)) - 1;
            if (f >= 0 && f < c.FrameCount() && depth_ < scene_.Bounds().CallDepth) {
                ++depth_;
                for (const auto& script : c.Line->Frames[static_cast<size_t>(f)].Scripts)
                    Run(script, c);
                --depth_;
            }
            break;
        }
        // A set op.A means play after the jump; op.B is added to the 0-based frame as its bias.
        case kGotoFrame2:
            Goto(*a.Target, Pop(a), op.A != 0, static_cast<int>(op.B));
            break;
        default:
            break; // skipped by its length
        }
    }
    return Undefined{};
}

} // namespace movie::actions
