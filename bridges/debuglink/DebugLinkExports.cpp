// The exported entries: the workbench's client entries and the native methods of the Java
// class QNSERVER, all on the process's one session.
#include "DebugLink.h"
#include "DebugLinkSession.h"
#include "JavaText.h"

#include "platform/SharedBlock.h"

#include <cstring>
#include <jni.h>

using debuglink::processSession;

extern "C" {

void Initialize_CS_DLL(std::uint32_t window)
{
    processSession().initialize(window);
}

std::int32_t Get_Server_Started()
{
    return processSession().serverStarted();
}

void Set_Client_Command(std::int32_t code)
{
    processSession().setClientCommand(code);
}

std::int32_t Get_Server_Message()
{
    return processSession().serverMessage();
}

void Set_Java_Args(const char* text)
{
    // A null pointer becomes an empty text here, since a string_view must not be built from null;
    // the call then clears the field.
    processSession().setJavaArgs(text ? text : "");
}

void Set_Debugger_Verbose(std::int32_t flag)
{
    processSession().setVerbose(flag);
}

void Set_Class_Args(const char* text)
{
    processSession().setClassArgs(text ? text : "");
}

void Set_BreakPoint_Line(std::int32_t line)
{
    processSession().setBreakPointLine(line);
}

std::int32_t Get_Callback(char* buffer)
{
    std::string text;
    const int code = processSession().takeCallback(text);
    // The event has already left the queue, so a null buffer loses its text and still yields its
    // code.
    if (buffer) {
        // The cap leaves room for the terminator: a text of 300 bytes would be copied as 254, with
        // the zero in buffer[254], the last byte the caller must provide.
        const std::size_t length = std::min<std::size_t>(text.size(), debuglink::TextSlotSize - 1);
        std::memcpy(buffer, text.data(), length);
        buffer[length] = '\0';
    }
    return code;
}

void Set_ClassSpec_Name(const char* text)
{
    processSession().setClassSpecName(text ? text : "");
}

// Native methods of QNSERVER. Nothing thrown in here may reach the Java virtual machine.

JNIEXPORT jint JNICALL Java_QNSERVER_Get_1BreakPoint_1Line(JNIEnv*, jobject)
{
    return processSession().breakPointLine();
}

// JNI writes an underscore in a Java name as _1, so this binds to Get_Char_Of_String. The symbol
// and the Java declaration must change together, or the virtual machine can't find the method.
JNIEXPORT jchar JNICALL Java_QNSERVER_Get_1Char_1Of_1String(JNIEnv*, jobject, jint which, jint index)
{
    return processSession().charOfString(which, index);
}

JNIEXPORT jboolean JNICALL Java_QNSERVER_Get_1Debug_1Verbose(JNIEnv*, jobject)
{
    return processSession().debugVerbose() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_QNSERVER_QXStarted(JNIEnv* env, jobject)
{
    // Attaching to the block can throw. The handler leaves a Java exception pending, which is
    // raised once this function returns, so Java doesn't see the 0.
    try {
        return processSession().qxStarted();
    } catch (const std::exception& error) {
        linkcore::throwJavaError(env, std::string("debuglink: ") + error.what());
        return 0;
    }
}

JNIEXPORT jint JNICALL Java_QNSERVER_RetrieveCommand(JNIEnv*, jobject)
{
    return processSession().retrieveCommand();
}

JNIEXPORT void JNICALL Java_QNSERVER_SendMessage(JNIEnv*, jobject, jint reply)
{
    processSession().sendMessage(reply);
}

JNIEXPORT void JNICALL Java_QNSERVER_ServerStarted(JNIEnv*, jobject)
{
    processSession().markServerStarted();
}

JNIEXPORT void JNICALL Java_QNSERVER_Set_1Callback(JNIEnv* env, jobject, jstring text, jint code)
{
    // Covers the text conversion as well as the queueing. With a full queue the calling Java
    // thread is held for about five seconds before the event is dropped.
    try {
        processSession().setCallback(linkcore::utf8FromJava(env, text), code);
    } catch (const std::exception& error) {
        linkcore::throwJavaError(env, std::string("debuglink: ") + error.what());
    }
}

} // extern "C"
