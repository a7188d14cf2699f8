// A small extension module over the helper layer, built by the tests to
// check the layer's Python semantics directly.
#include "py/module.hpp"
#include "py/statements.hpp"

#include <new>
#include <stdexcept>

namespace {

using namespace kestrune::python;

template <typename F> PyObject* run(F&& f) { return guarded(std::forward<F>(f)); }

Obj arg(PyObject* const* args, Py_ssize_t nargs, Py_ssize_t i) {
    if (i >= nargs) raise(PyExc_TypeError, "probe: missing argument");
    return Obj::borrow(args[i]);
}

#define PROBE(NAME) PyObject* NAME(PyObject*, PyObject* const* args, Py_ssize_t nargs)
#define A(i) arg(args, nargs, i)

// Comparisons: op is one of "==", "!=", "<", "<=", ">", ">=".
PROBE(compare_op) {
    return run([&] {
        Obj a = A(0), b = A(2);
        const std::string op = utf8(A(1));
        bool r = false;
        if (op == "==") r = a == b;
        else if (op == "!=") r = a != b;
        else if (op == "<") r = a < b;
        else if (op == "<=") r = a <= b;
        else if (op == ">") r = a > b;
        else if (op == ">=") r = a >= b;
        else raise(PyExc_ValueError, "probe: unknown operator");
        return py(r);
    });
}

PROBE(contains_op) { return run([&] { return py(contains(A(0), A(1))); }); }
PROBE(append_op) { return run([&] { append(A(0), A(1)); return none(); }); }
PROBE(hasattr_op) { return run([&] { return py(A(0).hasattr("probe")); }); }
PROBE(cat_op) { return run([&] { return cat("<", A(0), "|", 7, "|", 2.5, ">"); }); }
PROBE(literal_op) {
    return run([&] {
        const char* pointer = "from a pointer";
        return tuple(py("a literal"), py(pointer), py("a literal").is(py("a literal")));
    });
}
PROBE(keyword_call) { return run([&] { return A(0)(1, kw("b", 2), kw("c", "three")); }); }
PROBE(method_call) { return run([&] { return A(0).call("method", 1, kw("b", 2)); }); }

// Each way of using an empty reference; all must raise SystemError.
PROBE(empty_use) {
    return run([&] {
        Obj empty;
        const long long how = PyLong_AsLongLong(A(0).get());
        switch (how) {
            case 0: return empty.attr("x");
            case 1: return empty();
            case 2: return str(empty);
            case 3: return py(truthy(empty));
            case 4: return py(empty.is_none());
            case 5: return A(1)(empty);
            case 6: return py(empty == 1);
            case 7: return cat("x", empty);
            default: return Obj(empty);  // returning it
        }
    });
}

// try: f()  except cls: return the exception
PROBE(catch_as) {
    return run([&] {
        Caught caught;
        try {
            A(0)();
        } catch (PyError& e) {
            caught.take(e);
        }
        if (Except e{caught}) {
            if (!e.matches(A(1))) e.raise();
            return e.value();
        }
        return none();
    });
}

// try: f()  except Exception: raise
PROBE(reraise) {
    return run([&] {
        Caught failed;
        try {
            A(0)();
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            e.raise();
        }
        return none();
    });
}

// try: f()  except Exception: return g()
PROBE(handler_calls) {
    return run([&] {
        Caught failed;
        try {
            A(0)();
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            return A(1)();
        }
        return none();
    });
}

// try: f()  except Exception: pass;  then return g()
PROBE(after_handler) {
    return run([&] {
        Caught failed;
        try {
            A(0)();
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
        }
        return A(1)();
    });
}

// try: f()  except Exception as e: g(); return e
PROBE(error_after_call) {
    return run([&] {
        Caught failed;
        try {
            A(0)();
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            A(1)();
            return e.value();
        }
        return none();
    });
}

// try: f()  except Exception: g(); raise
PROBE(reraise_after_call) {
    return run([&] {
        Caught failed;
        try {
            A(0)();
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            A(1)();
            e.raise();
        }
        return none();
    });
}

// try: f()  except Exception as e: g(); h(); return e
PROBE(error_after_two_calls) {
    return run([&] {
        Caught failed;
        try {
            A(0)();
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            A(1)();
            A(2)();
            return e.value();
        }
        return none();
    });
}

// try: f()  except Exception as e: g(); return e -- with g called straight
// through the C API, as Python code that the layer does not call (a
// finaliser that a garbage collection runs at an allocation) runs.
PROBE(error_after_unseen_call) {
    return run([&] {
        Caught failed;
        try {
            A(0)();
        } catch (Ordinary& e) {
            failed.take(e);
        }
        if (Except e{failed}) {
            PyObject* r = PyObject_CallNoArgs(A(1).get());
            if (!r) throw_error();
            Obj::steal(r);
            return e.value();
        }
        return none();
    });
}

// try:
//     try: f()
//     except Exception: g()
// except Exception: return h()
PROBE(nested_handlers) {
    return run([&] {
        Caught outer;
        try {
            Caught inner;
            try {
                A(0)();
            } catch (Ordinary& e) {
                inner.take(e);
            }
            if (Except e{inner}) {
                A(1)();
            }
        } catch (Ordinary& e) {
            outer.take(e);
        }
        if (Except e{outer}) {
            return A(2)();
        }
        return none();
    });
}

// try: f()  except Exception: <how>(g) -- written the way a handler must
// not be, inside its catch block, where it calls g ("call"), lets go of the
// only reference to g's result ("let go") or clears an error g raised
// ("clear"): a build that checks its catches stops the process there.
PROBE(handler_inside_its_catch) {
    return run([&] {
        const std::string how = utf8(A(2));
        Obj held = how == "let go" ? A(1)() : none();
        try {
            A(0)();
        } catch (Ordinary&) {
            if (how == "call") return A(1)();
            if (how == "let go") held = none();
            if (how == "clear" && !PyObject_CallNoArgs(A(1).get())) clear_error();
        }
        return none();
    });
}

// arm(), then a C++ failure of the given kind ("memory", "standard" or any
// other), which the boundary turns into a Python error.
PROBE(cpp_failure) {
    return run([&]() -> Obj {
        const std::string kind = utf8(A(1));
        A(0)();
        if (kind == "memory") throw std::bad_alloc();
        if (kind == "standard") throw std::runtime_error("probe: a C++ failure");
        throw kind.size();
    });
}

// with manager as value: return body(value)
PROBE(with_op) {
    return run([&] {
        Obj result = none();
        const bool completed = with_block(A(0), [&](const Obj& value) { result = A(1)(value); });
        return tuple(py(completed), result);
    });
}

// Whether the interpreter reads as finalizing, where the layer reads it.
PROBE(finalizing_op) {
    return run([&] {
#if KESTRUNE_FORCED_UNWIND
        return py(__atomic_load_n(finalizing, __ATOMIC_RELAXED) != nullptr);
#else
        return none();  // not read here: no thread is unwound at exit
#endif
    });
}

#define METHOD(NAME, FN) \
    { NAME, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(&FN)), METH_FASTCALL, nullptr }

PyMethodDef kMethods[] = {
    METHOD("compare", compare_op),
    METHOD("contains", contains_op),
    METHOD("append", append_op),
    METHOD("hasattr", hasattr_op),
    METHOD("cat", cat_op),
    METHOD("literals", literal_op),
    METHOD("keyword_call", keyword_call),
    METHOD("method_call", method_call),
    METHOD("empty_use", empty_use),
    METHOD("catch_as", catch_as),
    METHOD("reraise", reraise),
    METHOD("handler_calls", handler_calls),
    METHOD("after_handler", after_handler),
    METHOD("nested_handlers", nested_handlers),
    METHOD("error_after_call", error_after_call),
    METHOD("reraise_after_call", reraise_after_call),
    METHOD("error_after_two_calls", error_after_two_calls),
    METHOD("error_after_unseen_call", error_after_unseen_call),
    METHOD("handler_inside_its_catch", handler_inside_its_catch),
    METHOD("cpp_failure", cpp_failure),
    METHOD("with_", with_op),
    METHOD("finalizing", finalizing_op),
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef kProbe = {PyModuleDef_HEAD_INIT, "layer_probe", nullptr, -1, kMethods,
                      nullptr, nullptr, nullptr, nullptr};

}  // namespace

PyMODINIT_FUNC PyInit_layer_probe(void) {
    ready_exceptions();
    return PyModule_Create(&kProbe);
}
