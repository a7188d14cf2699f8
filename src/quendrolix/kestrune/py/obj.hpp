// Owning references to Python objects and the small set of operations the
// function bodies are written with.  Every failing C API call turns into a
// PyError exception: the Python error indicator stays set and the exception
// travels up to the trampoline, which returns NULL to the interpreter.
#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrune::python {

// "The Python error indicator is set."
struct PyError {};

// Callers must already have set the error indicator; the thrown value carries nothing, and the
// indicator holds the exception.
[[noreturn]] inline void throw_error() { throw PyError{}; }

// Holds at most one strong reference; a default or moved-from Obj is null and is released with
// Py_XDECREF, so destroying one does nothing.
class Obj {
public:
    Obj() noexcept = default;
    Obj(const Obj& o) noexcept : p_(o.p_) { Py_XINCREF(p_); }
    Obj(Obj&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    // The source is incremented before Py_XSETREF drops the old value, so assigning an Obj to
    // itself keeps the object alive.
    Obj& operator=(const Obj& o) noexcept {
        Py_XINCREF(o.p_);
        Py_XSETREF(p_, o.p_);
        return *this;
    }
    Obj& operator=(Obj&& o) noexcept {
        if (this != &o) {
            PyObject* old = p_;
            // The new pointer is stored before the old reference is dropped, so any code run by
            // the old object's deallocation already sees the new value.
            p_ = o.p_;
            o.p_ = nullptr;
            Py_XDECREF(old);
        }
        return *this;
    }
    ~Obj() { Py_XDECREF(p_); }

    // Takes over a new reference; a null pointer means a Python error is set.
    static Obj steal(PyObject* p) {
        // A null return is how the C API reports failure, so steal doubles as the error check:
        // Obj::steal(PyNumber_Add(a, b)) either owns the sum or throws.
        if (!p) throw_error();
        Obj o;
        o.p_ = p;
        return o;
    }
    static Obj borrow(PyObject* p) {
        if (!p) throw_error();
        Py_INCREF(p);
        Obj o;
        o.p_ = p;
        return o;
    }

    PyObject* get() const noexcept { return p_; }
    // Hands the reference to the caller, for APIs that steal it and for returning results to the
    // interpreter.
    PyObject* release() noexcept {
        PyObject* p = p_;
        p_ = nullptr;
        return p;
    }
    bool null() const noexcept { return p_ == nullptr; }
    bool is(const Obj& o) const noexcept { return p_ == o.p_; }
    bool is_none() const noexcept { return p_ == Py_None; }

    Obj attr(const char* name) const { return steal(PyObject_GetAttrString(p_, name)); }
    Obj attr(const Obj& name) const { return steal(PyObject_GetAttr(p_, name.p_)); }
    bool hasattr(const char* name) const {
        // PyObject_HasAttrString swallows any error raised during lookup, so an attribute whose
        // getter raises counts as missing instead of throwing.
        int r = PyObject_HasAttrString(p_, name);
        return r == 1;
    }
    void setattr(const char* name, const Obj& v) const {
        if (PyObject_SetAttrString(p_, name, v.p_) < 0) throw_error();
    }

    Obj operator[](const Obj& key) const { return steal(PyObject_GetItem(p_, key.p_)); }
    Obj operator[](Py_ssize_t i) const;
    Obj operator[](const char* key) const;
    void setitem(const Obj& key, const Obj& v) const {
        if (PyObject_SetItem(p_, key.p_, v.p_) < 0) throw_error();
    }
    void setitem(const char* key, const Obj& v) const;

    template <typename... A> Obj operator()(A&&... a) const;
    template <typename... A> Obj call(const char* method, A&&... a) const;
    // The same with the method's name as a text object (an interned name
    // saves making one per call); no bound method is made.
    template <typename... A> Obj call(const Obj& method, A&&... a) const;

private:
    PyObject* p_ = nullptr;
};

// ---- conversions -----------------------------------------------------------

inline Obj none() { return Obj::borrow(Py_None); }
// Maps to the True/False singletons, so true never becomes the integer 1.
inline Obj py(bool v) { return Obj::borrow(v ? Py_True : Py_False); }
// Every integer width goes through long long, so py(5) and py(5LL) give equal ints.
inline Obj py(int v) { return Obj::steal(PyLong_FromLongLong(v)); }
inline Obj py(long long v) { return Obj::steal(PyLong_FromLongLong(v)); }
inline Obj py(long v) { return Obj::steal(PyLong_FromLongLong(v)); }
inline Obj py(double v) { return Obj::steal(PyFloat_FromDouble(v)); }
inline Obj py(const char* s) { return Obj::steal(PyUnicode_FromString(s)); }
inline Obj py(std::string_view s) {
    return Obj::steal(PyUnicode_FromStringAndSize(s.data(), static_cast<Py_ssize_t>(s.size())));
}
inline Obj py(const std::string& s) { return py(std::string_view(s)); }
// An existing object is passed through by reference without a new reference, which lets the
// operators and calls accept Obj and C++ values alike.
inline const Obj& py(const Obj& o) { return o; }
inline Obj py(Obj&& o) { return std::move(o); }

// Interned text, for attribute and keyword names used on hot paths.
inline Obj interned(const char* s) { return Obj::steal(PyUnicode_InternFromString(s)); }

// UTF-8 copy of a Python text (raises TypeError through the C API for non-texts).
inline std::string utf8(const Obj& o) {
    Py_ssize_t n = 0;
    // The buffer belongs to the text object and is copied here, so the returned string outlives o.
    const char* s = PyUnicode_AsUTF8AndSize(o.get(), &n);
    if (!s) throw_error();
    return std::string(s, static_cast<size_t>(n));
}

// ---- Python semantics ------------------------------------------------------

inline bool truthy(const Obj& o) {
    // -1 means __bool__ or __len__ raised.
    int r = PyObject_IsTrue(o.get());
    if (r < 0) throw_error();
    return r == 1;
}
inline Obj str(const Obj& o) { return Obj::steal(PyObject_Str(o.get())); }
inline Obj repr(const Obj& o) { return Obj::steal(PyObject_Repr(o.get())); }
inline Py_ssize_t len(const Obj& o) {
    Py_ssize_t n = PyObject_Length(o.get());
    if (n < 0) throw_error();
    return n;
}
inline bool isinstance(const Obj& o, const Obj& cls) {
    int r = PyObject_IsInstance(o.get(), cls.get());
    if (r < 0) throw_error();
    return r == 1;
}
inline bool contains(const Obj& container, const Obj& item) {
    int r = PySequence_Contains(container.get(), item.get());
    if (r < 0) throw_error();
    return r == 1;
}

// The comparison operators below route here after converting the right side with py(): x < 3
// becomes compare(x, py(3), Py_LT), with Python's reflected fallback.
inline bool compare(const Obj& a, const Obj& b, int op) {
    int r = PyObject_RichCompareBool(a.get(), b.get(), op);
    if (r < 0) throw_error();
    return r == 1;
}
template <typename T> bool operator<(const Obj& a, const T& b) { return compare(a, py(b), Py_LT); }
template <typename T> bool operator<=(const Obj& a, const T& b) { return compare(a, py(b), Py_LE); }
template <typename T> bool operator>(const Obj& a, const T& b) { return compare(a, py(b), Py_GT); }
template <typename T> bool operator>=(const Obj& a, const T& b) { return compare(a, py(b), Py_GE); }
template <typename T> bool operator==(const Obj& a, const T& b) { return compare(a, py(b), Py_EQ); }
template <typename T> bool operator!=(const Obj& a, const T& b) { return compare(a, py(b), Py_NE); }

// Arithmetic follows the same pattern: x + 1 becomes PyNumber_Add(x, int 1), so Python's
// __add__/__radd__ rules apply.
template <typename T> Obj operator+(const Obj& a, const T& b) { return Obj::steal(PyNumber_Add(a.get(), py(b).get())); }
template <typename T> Obj operator-(const Obj& a, const T& b) { return Obj::steal(PyNumber_Subtract(a.get(), py(b).get())); }
template <typename T> Obj operator*(const Obj& a, const T& b) { return Obj::steal(PyNumber_Multiply(a.get(), py(b).get())); }

inline Obj Obj::operator[](Py_ssize_t i) const { return steal(PySequence_GetItem(p_, i)); }
inline Obj Obj::operator[](const char* key) const { return (*this)[py(key)]; }
inline void Obj::setitem(const char* key, const Obj& v) const { setitem(py(key), v); }

// ---- calls -----------------------------------------------------------------

// A keyword argument: f(a, kw("timeout", 3)).
struct Kw {
    const char* name;
    Obj value;
};
template <typename T> Kw kw(const char* name, T&& v) { return Kw{name, Obj(py(std::forward<T>(v)))}; }

namespace detail {
template <typename T> constexpr bool is_kw = std::is_same_v<std::decay_t<T>, Kw>;

// Positional values and keyword values are kept apart, so keywords may only
// follow the positional arguments in a call, as in Python.
struct CallArgs {
    std::vector<Obj> pos;
    std::vector<Obj> kwvalues;
    std::vector<Obj> kwnames;

    // Keyword names are interned, so the callee can match them against its parameter names by
    // identity first.
    void add(Kw k) {
        kwnames.push_back(interned(k.name));
        kwvalues.push_back(std::move(k.value));
    }
    template <typename T> void add(T&& v) { pos.push_back(Obj(py(std::forward<T>(v)))); }

    Obj invoke(PyObject* callable) const {
        // Slot 0 stays free so the callee may use PY_VECTORCALL_ARGUMENTS_OFFSET.
        std::vector<PyObject*> slots;
        slots.reserve(1 + pos.size() + kwvalues.size());
        slots.push_back(nullptr);
        for (const auto& o : pos) slots.push_back(o.get());
        for (const auto& o : kwvalues) slots.push_back(o.get());
        Obj names;
        if (!kwnames.empty()) {
            // Positional values come first and keyword values follow in names order; nargs counts
            // only positionals, so f(1, kw("a", 2)) sends [1, 2] with nargs 1 and names ("a",).
            names = Obj::steal(PyTuple_New(static_cast<Py_ssize_t>(kwnames.size())));
            for (size_t i = 0; i < kwnames.size(); ++i)
                PyTuple_SET_ITEM(names.get(), static_cast<Py_ssize_t>(i), Obj(kwnames[i]).release());
        }
        return Obj::steal(PyObject_Vectorcall(callable, slots.data() + 1,
                                              pos.size() | PY_VECTORCALL_ARGUMENTS_OFFSET,
                                              names.get()));
    }
};
}  // namespace detail

template <typename... A> Obj Obj::operator()(A&&... a) const {
    // Chosen at compile time: no arguments use the no-args call, positional-only calls build a
    // stack array, and any Kw in the pack goes through CallArgs.
    if constexpr (sizeof...(A) == 0) {
        return steal(PyObject_CallNoArgs(p_));
    } else if constexpr (!(detail::is_kw<A> || ...)) {
        // Positional arguments only: the argument vector lives on the stack.
        const Obj held[] = {Obj(py(std::forward<A>(a)))...};
        // held keeps the converted arguments alive until the call returns; slots[0] stays free for
        // the callee.
        PyObject* slots[1 + sizeof...(A)] = {nullptr};
        for (size_t i = 0; i < sizeof...(A); ++i) slots[1 + i] = held[i].get();
        return steal(PyObject_Vectorcall(p_, slots + 1, sizeof...(A) | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
    } else {
        detail::CallArgs c;
        (c.add(std::forward<A>(a)), ...);
        return c.invoke(p_);
    }
}

template <typename... A> Obj Obj::call(const char* method, A&&... a) const {
    // Builds a bound method through getattr, then calls it.
    return attr(method)(std::forward<A>(a)...);
}

template <typename... A> Obj Obj::call(const Obj& method, A&&... a) const {
    if constexpr (!(detail::is_kw<A> || ...)) {
        // held[0] is an empty placeholder, so held[i] lines up with slots[1 + i]: slots[1] is the
        // receiver, and two arguments land in slots[2] and slots[3].
        const Obj held[] = {Obj(), Obj(py(std::forward<A>(a)))...};
        PyObject* slots[2 + sizeof...(A)] = {nullptr, p_};
        for (size_t i = 1; i <= sizeof...(A); ++i) slots[1 + i] = held[i].get();
        // nargsf counts the receiver, the object on which the method is looked up.
        return steal(PyObject_VectorcallMethod(method.get(), slots + 1,
                                               (1 + sizeof...(A)) | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr));
    } else {
        // Keyword calls fall back to getattr plus a general call.
        return attr(method)(std::forward<A>(a)...);
    }
}

// ---- containers ------------------------------------------------------------

template <typename... A> Obj tuple(A&&... a) {
    Obj t = Obj::steal(PyTuple_New(sizeof...(A)));
    Py_ssize_t i = 0;
    ((PyTuple_SET_ITEM(t.get(), i++, Obj(py(std::forward<A>(a))).release())), ...);
    return t;
}
template <typename... A> Obj list(A&&... a) {
    Obj l = Obj::steal(PyList_New(sizeof...(A)));
    Py_ssize_t i = 0;
    ((PyList_SET_ITEM(l.get(), i++, Obj(py(std::forward<A>(a))).release())), ...);
    return l;
}
inline Obj dict() { return Obj::steal(PyDict_New()); }
inline void append(const Obj& l, const Obj& v) {
    // Real lists use PyList_Append; any other object has its own append method called.
    if (PyList_Check(l.get())) {
        if (PyList_Append(l.get(), v.get()) < 0) throw_error();
    } else {
        l.call("append", v);
    }
}

// Range-for over any iterable: for (Obj x : iterate(seq)) ...
class Iterate {
public:
    explicit Iterate(const Obj& iterable) : it_(Obj::steal(PyObject_GetIter(iterable.get()))) {}
    class iterator {
    public:
        // Advancing on construction makes begin() already hold the first item; an exhausted
        // iterator holds null, which compares equal to end().
        explicit iterator(PyObject* it) : it_(it) { advance(); }
        iterator() = default;
        const Obj& operator*() const { return cur_; }
        iterator& operator++() {
            advance();
            return *this;
        }
        // Only meaningful against end(): the loop stops once cur_ becomes null.
        bool operator!=(const iterator& o) const { return cur_.get() != o.cur_.get(); }

    private:
        void advance() {
            PyObject* n = PyIter_Next(it_);
            // PyIter_Next returns NULL both at the end and on error; only a set indicator makes
            // the loop throw.
            if (!n && PyErr_Occurred()) throw_error();
            cur_ = n ? Obj::steal(n) : Obj();
        }
        // Borrowed from the owning Iterate, which must outlive the loop; a range-for keeps it
        // alive.
        PyObject* it_ = nullptr;
        Obj cur_;
    };
    iterator begin() const { return iterator(it_.get()); }
    iterator end() const { return iterator(); }

private:
    Obj it_;
};
inline Iterate iterate(const Obj& iterable) { return Iterate(iterable); }

// ---- text ------------------------------------------------------------------

namespace detail {
inline void cat_one(std::vector<Obj>& parts, const char* s) { parts.push_back(py(s)); }
inline void cat_one(std::vector<Obj>& parts, const std::string& s) { parts.push_back(py(s)); }
// Objects go through str(), not repr(), as an f-string interpolation does.
inline void cat_one(std::vector<Obj>& parts, const Obj& o) { parts.push_back(str(o)); }
template <typename T> void cat_one(std::vector<Obj>& parts, const T& v) { parts.push_back(str(py(v))); }
}  // namespace detail

// Concatenation of text pieces, each in its plain text form (like an f-string).
template <typename... A> Obj cat(const A&... a) {
    std::vector<Obj> parts;
    parts.reserve(sizeof...(A));
    (detail::cat_one(parts, a), ...);
    Obj l = Obj::steal(PyList_New(static_cast<Py_ssize_t>(parts.size())));
    for (size_t i = 0; i < parts.size(); ++i)
        PyList_SET_ITEM(l.get(), static_cast<Py_ssize_t>(i), parts[i].release());
    // Joined with an empty separator, so cat("id ", 7) gives "id 7".
    Obj empty = py("");
    return Obj::steal(PyUnicode_Join(empty.get(), l.get()));
}

// ---- catching ----------------------------------------------------------------

// Takes the pending Python error over, like the head of an `except` clause.
//     } catch (const PyError&) {
//         Caught e;
//         if (!e.is(PyExc_Exception)) e.reraise();
class Caught {
public:
    Caught() {
        // Fetching clears the indicator, so Python calls made while handling the error run
        // normally; normalising turns a lazily set type/value pair into a real exception instance,
        // and the traceback is attached so value() carries it.
        PyErr_Fetch(&type_, &value_, &tb_);
        PyErr_NormalizeException(&type_, &value_, &tb_);
        if (tb_ && value_) PyException_SetTraceback(value_, tb_);
    }
    Caught(const Caught&) = delete;
    Caught& operator=(const Caught&) = delete;
    ~Caught() {
        Py_XDECREF(type_);
        Py_XDECREF(value_);
        Py_XDECREF(tb_);
    }
    // Subclasses match: is(PyExc_Exception) is true for ValueError but false for
    // KeyboardInterrupt.
    bool is(PyObject* cls) const { return type_ && PyErr_GivenExceptionMatches(type_, cls); }
    bool is(const Obj& cls) const { return is(cls.get()); }
    // Gives None when no value was fetched.
    Obj value() const { return Obj::borrow(value_ ? value_ : Py_None); }
    // Puts the very same exception back and unwinds.
    [[noreturn]] void reraise() {
        // Restore steals the three references; nulling the fields stops the destructor from
        // dropping them a second time.
        PyErr_Restore(type_, value_, tb_);
        type_ = value_ = tb_ = nullptr;
        throw_error();
    }

private:
    PyObject* type_ = nullptr;
    PyObject* value_ = nullptr;
    PyObject* tb_ = nullptr;
};

}  // namespace kestrune::python
