// The exported entries of a process that has opened neither block: defaults, nothing touched.
// (A program of its own, so that no other test has opened the blocks before.)
#include "DebugLink.h"
#include "DesignLink.h"

#include <gtest/gtest.h>
#include <jni.h>

extern "C" {
// Declared by hand so that the test can call the JNI entries as plain C functions, with null for
// the environment and the object. "_1" is how JNI writes an underscore of the Java name.
jint Java_QNSERVER_Get_1BreakPoint_1Line(JNIEnv*, jobject);
jchar Java_QNSERVER_Get_1Char_1Of_1String(JNIEnv*, jobject, jint, jint);
jboolean Java_QNSERVER_Get_1Debug_1Verbose(JNIEnv*, jobject);
jint Java_QNSERVER_RetrieveCommand(JNIEnv*, jobject);
void Java_QNSERVER_SendMessage(JNIEnv*, jobject, jint);
void Java_QNSERVER_ServerStarted(JNIEnv*, jobject);
void Java_QNSERVER_Set_1Callback(JNIEnv*, jobject, jstring, jint);
jchar Java_VisualForm_Get_1Char_1Of_1String(JNIEnv*, jobject, jint, jint);
jint Java_VisualForm_RetrieveCommand(JNIEnv*, jobject);
void Java_VisualForm_SendMessage(JNIEnv*, jobject, jint);
void Java_VisualForm_Set_1Callback(JNIEnv*, jobject, jstring, jint);
}

TEST(UnopenedEntries, DebugLinkGivesDefaults)
{
    // The old text must be gone after Get_Callback, which shows that the buffer is emptied even
    // when there is no callback to give.
    char buffer[255] = "old";
    Set_Client_Command(103);
    Set_Java_Args("x");
    Set_Class_Args("x");
    Set_ClassSpec_Name("x");
    Set_Debugger_Verbose(1);
    Set_BreakPoint_Line(3);
    EXPECT_EQ(Get_Server_Started(), 0);
    EXPECT_EQ(Get_Server_Message(), 0);
    EXPECT_EQ(Get_Callback(buffer), 0);
    EXPECT_STREQ(buffer, "");

    Java_QNSERVER_ServerStarted(nullptr, nullptr);
    Java_QNSERVER_SendMessage(nullptr, nullptr, 1);
    Java_QNSERVER_Set_1Callback(nullptr, nullptr, nullptr, 1);
    EXPECT_EQ(Java_QNSERVER_Get_1BreakPoint_1Line(nullptr, nullptr), 0);
    // The default here is 10, a line feed, while the same entry of VisualForm gives 0 below.
    EXPECT_EQ(Java_QNSERVER_Get_1Char_1Of_1String(nullptr, nullptr, 3, 0), 10);
    EXPECT_EQ(Java_QNSERVER_Get_1Debug_1Verbose(nullptr, nullptr), JNI_FALSE);
    EXPECT_EQ(Java_QNSERVER_RetrieveCommand(nullptr, nullptr), 0);
}

TEST(UnopenedEntries, DesignLinkGivesDefaults)
{
    char buffer[255] = "old";
    // Command number 0 stands for "not sent": the visual-form client accepts no answer under it.
    EXPECT_EQ(VF_Set_Form_Command(2), 0u);
    VF_Set_Form_String(0, "x");
    EXPECT_EQ(VF_Get_Form_Started(), 0);
    EXPECT_EQ(VF_Get_Form_Message(), -100);
    // The empty answer cannot be 0, as it is for the debug link, because 0 is a real callback code
    // of the designer.
    EXPECT_EQ(VF_Get_Callback(buffer), VF_NO_CALLBACK);
    EXPECT_STREQ(buffer, "");

    Java_VisualForm_SendMessage(nullptr, nullptr, 1);
    Java_VisualForm_Set_1Callback(nullptr, nullptr, nullptr, 1);
    EXPECT_EQ(Java_VisualForm_Get_1Char_1Of_1String(nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(Java_VisualForm_RetrieveCommand(nullptr, nullptr), 0);
}
