// The exported entries: the workbench's client entries and the native methods of the Java
// class VisualForm, all on the process's one session.
#include "DesignLink.h"
#include "DesignLinkSession.h"
#include "JavaText.h"

#include <algorithm>
#include <cstring>
#include <jni.h>

using designlink::processSession;

extern "C" {

void VF_Initialize_DLL(std::uint32_t window)
{
    processSession().initialize(window);
}

std::int32_t VF_Get_Form_Started()
{
    return processSession().formStarted();
}

std::uint32_t VF_Set_Form_Command(std::int32_t code)
{
    return processSession().setFormCommand(code);
}

void VF_Set_Form_String(std::int32_t slot, const char* text)
{
    // Null is stored as an empty text, which clears the slot.
    processSession().setFormString(slot, text ? text : "");
}

std::int32_t VF_Get_Form_Message()
{
    return processSession().formMessage();
}

std::int32_t VF_Get_Callback(char* buffer)
{
    std::string text;
    const int code = processSession().takeCallback(text);
    // takeCallback has already removed the callback, so passing null discards its text and keeps
    // only the code.
    if (buffer) {
        // At most 254 bytes are copied and the terminator fills byte 255. With nothing pending the
        // length is 0 and the buffer receives just the terminator.
        const std::size_t length = std::min<std::size_t>(text.size(), designlink::TextSlotSize - 1);
        std::memcpy(buffer, text.data(), length);
        buffer[length] = '\0';
    }
    return code;
}

// Native methods of VisualForm. Nothing thrown in here may reach the Java virtual machine.

JNIEXPORT jchar JNICALL Java_VisualForm_Get_1Char_1Of_1String(JNIEnv*, jobject, jint slot, jint index)
{
    return processSession().charOfString(slot, index);
}

JNIEXPORT jint JNICALL Java_VisualForm_RetrieveCommand(JNIEnv*, jobject)
{
    return processSession().retrieveCommand();
}

JNIEXPORT void JNICALL Java_VisualForm_SendMessage(JNIEnv*, jobject, jint reply)
{
    processSession().sendMessage(reply);
}

JNIEXPORT void JNICALL Java_VisualForm_Set_1Callback(JNIEnv* env, jobject, jstring text, jint code)
{
    // Failures in the conversion or the queueing become a pending Java exception. The call also
    // blocks its Java thread: 25 ms after each queued callback, and about five seconds when the
    // queue stays full.
    try {
        processSession().setCallback(linkcore::utf8FromJava(env, text), code);
    } catch (const std::exception& error) {
        linkcore::throwJavaError(env, std::string("designlink: ") + error.what());
    }
}

// The jint is unnamed because nothing uses it, but it has to stay: the parameters must match those
// that the Java declaration makes the virtual machine pass.
JNIEXPORT void JNICALL Java_VisualForm_VFStarted(JNIEnv* env, jobject, jint)
{
    // Attaching opens the block and can throw, for instance when no temporary directory is found.
    try {
        processSession().vfStarted();
    } catch (const std::exception& error) {
        linkcore::throwJavaError(env, std::string("designlink: ") + error.what());
    }
}

} // extern "C"
