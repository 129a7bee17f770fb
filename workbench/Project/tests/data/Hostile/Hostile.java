public class Hostile
{
}
