#pragma once
// Runs action programs on the clips of a scene: the stack machine of movie scripts. Every
// operation counts against the tick's step budget; a script past the budget or past a memory
// bound stops, and so do the actions still due in that tick.
#include "movie/actions/Program.h"
#include "movie/actions/Value.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace movie::actions {

class Scene;
struct Clip;

class Machine {
  public:
    explicit Machine(Scene& scene);

    // A new tick: the step budget is full again.
    void NewTick();
    // False once this tick's budget or a memory bound ran out.
    bool Going() const { return !stopped_; }
    void Run(const std::shared_ptr<const Program>& program, Clip& target);

    // Variables by path, as GetVariable and SetVariable read them, from the main timeline.
    Value GetVariable(Clip& target, const std::string& path);
    // False when the path's clip does not exist.
    bool SetVariable(Clip& target, const std::string& path, const Value& value);

  private:
    struct Object {
        std::map<std::string, Value> Members;
        std::shared_ptr<const Program> Code; // a function's program
        uint32_t Function = 0;
        int Pool = -1;      // the constant pool its body uses
        uint32_t Scope = 0; // the clip it was defined on
    };
    struct Activation {
        std::shared_ptr<const Program> Code;
        Clip* Target = nullptr;   // tellTarget moves it
        Clip* Original = nullptr; // where tellTarget("") returns
        Value This;
        std::map<std::string, Value>* Locals = nullptr; // in a function
        std::vector<Value> Registers;
        int Pool = -1;
        size_t Base = 0; // the stack below belongs to the caller
    };

    Value Execute(Activation& a, uint32_t begin, uint32_t end);
    Value Call(const Value& function, const Value& self, std::vector<Value> args);
    Value CallClipMethod(Clip& clip, const std::string& name, const std::vector<Value>& args);

    void Push(Value v);
    Value Pop(Activation& a);
    std::vector<Value> PopArgs(Activation& a);
    void Stop(const std::string& why);
    bool Count(size_t bytes); // a new string of that size: false past the bound

    std::string Key(const std::string& name) const; // variables' names as compared
    std::string Text(const Value& v) const;
    Value Load(const Activation& a, const Literal& l) const;

    Clip* ClipOf(const Value& v) const;
    Clip* Resolve(Activation& a, const std::string& path);
    // What a path names as the owner of a member: a clip, or a text field by its instance name
    // on the timeline of the path's clip; undefined for neither.
    Value Owner(Activation& a, const std::string& path);
    // The text field of an instance name (as compared) on a clip's timeline, or undefined.
    Value FieldNamed(const Clip& clip, const std::string& key) const;
    // A text field's text: its variable's value, else what a script gave it, else its own.
    Value FieldTextOf(const FieldRef& field);
    void SetFieldText(const FieldRef& field, const Value& v);
    Value Lookup(Activation& a, const std::string& path);
    bool Assign(Activation& a, const std::string& path, const Value& v);
    Value GetMember(const Value& object, const std::string& name);
    void SetMember(const Value& object, const std::string& name, const Value& v);
    Value NewObject();
    void Goto(Clip& clip, const Value& frame, bool play, int bias);

    Scene& scene_;
    std::vector<Value> stack_;
    std::vector<Object> objects_; // by ObjectRef id - 1
    std::vector<Value> globalRegisters_;
    int64_t steps_ = 0;
    int depth_ = 0;
    bool stopped_ = false;
};

} // namespace movie::actions
