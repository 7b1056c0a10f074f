#pragma once

// One macro for the observable properties of state objects: a member, a getter,
// a setter that emits only on change, and the NOTIFY signal.
//
//   VZ_PROPERTY(QString, unlockPassword, setUnlockPassword)
//   VZ_PROPERTY(bool, isLocked, setIsLocked, true)      // with an initial value
//
// VZ_READONLY_PROPERTY declares the same with a public setter that QML cannot call.
//
// Both leave the class in `private:` access: write `public:` again before
// the members that follow a run of properties.

#define VZ_PROPERTY_IMPL(Type, name, Setter, Write, ...)                                   \
    Q_PROPERTY(Type name READ name Write NOTIFY name##Changed)                             \
public:                                                                                    \
    const Type &name() const { return m_##name; }                                          \
    void Setter(const Type &value)                                                         \
    {                                                                                      \
        if (m_##name == value)                                                             \
            return;                                                                        \
        m_##name = value;                                                                  \
        Q_EMIT name##Changed();                                                            \
    }                                                                                      \
    Q_SIGNAL void name##Changed();                                                         \
                                                                                           \
private:                                                                                   \
    Type m_##name{__VA_ARGS__};

#define VZ_PROPERTY(Type, name, Setter, ...) \
    VZ_PROPERTY_IMPL(Type, name, Setter, WRITE Setter, __VA_ARGS__)

#define VZ_READONLY_PROPERTY(Type, name, Setter, ...) \
    VZ_PROPERTY_IMPL(Type, name, Setter, , __VA_ARGS__)
