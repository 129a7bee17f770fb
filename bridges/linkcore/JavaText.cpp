/*
 * Converts Java strings to UTF-8 and turns C++ failures into Java exceptions for the native
 * methods.
 */
#include "JavaText.h"

#include "LinkText.h"

namespace linkcore {

std::string utf8FromJava(JNIEnv* env, jstring text)
{
    if (!env || !text)
        return {};
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units)
        return {};
    // The length is passed because JNI doesn't promise a terminating zero, and the copy must be
    // made before the units are released.
    std::u16string utf16(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(length));
    env->ReleaseStringChars(text, units);
    return utf16ToUtf8(utf16);
}

void throwJavaError(JNIEnv* env, const std::string& message)
{
    if (!env)
        return;
    // ThrowNew only marks the exception as pending; C++ carries on, so the caller should return
    // soon. If the class isn't found, FindClass leaves its own exception pending.
    if (jclass type = env->FindClass("java/lang/IllegalStateException"))
        env->ThrowNew(type, message.c_str());
}

} // namespace linkcore
