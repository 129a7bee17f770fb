public class Tools
{
}
