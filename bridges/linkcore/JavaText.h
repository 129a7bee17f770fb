#pragma once
// Texts and failures at the Java border of the link libraries.
#include <jni.h>
#include <string>

namespace linkcore {

// The Java string as UTF-8; null gives the empty text.
std::string utf8FromJava(JNIEnv* env, jstring text);

// Raises java.lang.IllegalStateException in the calling Java thread.
void throwJavaError(JNIEnv* env, const std::string& message);

} // namespace linkcore
