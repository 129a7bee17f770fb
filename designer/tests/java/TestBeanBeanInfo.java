import java.awt.Canvas;
import java.awt.event.ActionListener;
import java.beans.BeanDescriptor;
import java.beans.BeanInfo;
import java.beans.EventSetDescriptor;
import java.beans.IntrospectionException;
import java.beans.Introspector;
import java.beans.SimpleBeanInfo;

/**
 * Names TestBean's action events "pushed", as a bean's own BeanInfo may; the events of its
 * superclass come as they are, its properties from its methods.
 */
public class TestBeanBeanInfo extends SimpleBeanInfo {
    @Override
    public BeanDescriptor getBeanDescriptor() {
        return new BeanDescriptor(TestBean.class);
    }

    @Override
    public EventSetDescriptor[] getEventSetDescriptors() {
        try {
            return new EventSetDescriptor[] {
                new EventSetDescriptor(TestBean.class, "pushed", ActionListener.class, new String[] {"actionPerformed"},
                                       "addActionListener", "removeActionListener")};
        } catch (IntrospectionException e) {
            return null;
        }
    }

    @Override
    public BeanInfo[] getAdditionalBeanInfo() {
        return new BeanInfo[] {new SimpleBeanInfo() {
            @Override
            public EventSetDescriptor[] getEventSetDescriptors() {
                try {
                    return Introspector.getBeanInfo(Canvas.class).getEventSetDescriptors();
                } catch (IntrospectionException e) {
                    return null;
                }
            }
        }};
    }
}
