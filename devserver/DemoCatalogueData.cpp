/*
 * Holds the fixed demo content: one table of seeds for films, series and anime, and two short
 * lists that pick titles from it. CatalogueBuilder expands seeds into entries and records each
 * seed's index, so the position of a row matters: add new rows at the end, because inserting or
 * moving one shifts the index of those after it. Rows are filled by position, so their values must
 * keep the order of DemoSeed's fields. All of it is constexpr data with static storage, and the
 * accessors hand out views of it without copying.
 */
#include "DemoCatalogueData.h"

#include <array>

namespace zentu::devserver {

namespace {
using L = DemoSeed::Layout;

// clang-format off
constexpr DemoSeed kSeeds[] = {
    // Films
    {"El último faro", "movie", 2021, "7.4", "Drama,Misterio", "Una farera solitaria de la costa gallega empieza a recibir cartas de un marinero que asegura haber muerto en el naufragio de 1987.", L::Film, 0, 1, 2, false},
    {"Ciudad de ceniza", "movie", 2019, "6.9", "Acción,Crimen", "Un bombero retirado descubre que los incendios que asolan su barrio esconden una red de especulación inmobiliaria.", L::Film, 0, 2, 0, true},
    {"La séptima llave", "movie", 2022, "7.1", "Aventura,Misterio", "Siete llaves, siete ciudades y una herencia imposible: dos primos que no se soportan deben recorrer España para abrir un cofre.", L::Film, 0, 1, 3, false},
    {"Órbita cero", "movie", 2023, "7.8", "Ciencia ficción,Suspense", "La única tripulante despierta de una estación orbital tiene doce horas para evitar que caiga sobre el Atlántico.", L::Film, 0, 1, 2, false},
    {"Tango para dos extraños", "movie", 2018, "7.0", "Romance,Música,Drama", "Un pianista ciego y una bailarina sin pareja preparan en secreto el último concurso de tango de Buenos Aires.", L::Film, 0, 1, 0, false},
    {"Los años del río", "movie", 2016, "7.6", "Drama,Historia", "Tres generaciones de una familia de barqueros del Ebro, contadas desde la posguerra hasta la llegada del embalse.", L::Film, 0, 3, 0, true},
    {"Risas en la azotea", "movie", 2020, "6.4", "Comedia", "Durante un apagón de verano, los vecinos de un edificio de Lavapiés montan un festival de humor en la azotea.", L::Film, 0, 1, 0, false},
    {"El susurro del pantano", "movie", 2022, "6.2", "Terror,Misterio", "Una bióloga que estudia las aves de un humedal oye por las noches voces que repiten su nombre.", L::Film, 0, 1, 0, false},
    {"Marea roja", "movie", 2017, "6.7", "Acción,Suspense", "Una patrullera de la Guardia Civil persigue a un narcolancha en la noche más peligrosa del Estrecho.", L::Film, 0, 1, 0, false},
    {"Crónica de un verano", "movie", 2015, "7.2", "Drama,Romance", "Cuatro amigos vuelven al pueblo donde pasaron sus veranos de infancia para despedir a la abuela que los cuidó.", L::Film, 0, 1, 0, false},
    {"El archivo perdido de Sevilla", "movie", 2021, "7.0", "Misterio,Historia", "Una archivera encuentra un legajo del siglo XVI que demuestra que la primera vuelta al mundo tuvo un polizón.", L::Film, 0, 2, 0, false},
    {"Motores de medianoche", "movie", 2019, "6.5", "Acción,Crimen", "Carreras ilegales, deudas y un último trabajo para una mecánica que solo quería abrir su propio taller.", L::Film, 0, 1, 3, false},
    {"La casa de los relojes", "movie", 2020, "7.3", "Fantasía,Misterio", "En una casa donde cada reloj marca una hora distinta, una niña descubre que puede visitar cada momento de su familia.", L::Film, 0, 1, 0, false},
    {"Sabor a sal", "movie", 2022, "6.8", "Comedia,Romance", "Una chef con estrella y un pescador testarudo se disputan el mismo local en el puerto de Cádiz.", L::Film, 0, 1, 0, false},
    {"Frontera sur", "movie", 2018, "7.1", "Crimen,Drama", "Un aduanero a punto de jubilarse se enfrenta a la decisión más difícil de su carrera en un paso fronterizo olvidado.", L::Film, 0, 1, 0, false},
    {"El eco de Marte", "movie", 2024, "7.5", "Ciencia ficción,Aventura", "Una señal de radio llega desde Marte con la voz de una astronauta que aún no ha despegado.", L::Film, 0, 2, 2, false},
    {"Operación Caracol", "movie", 2021, "6.3", "Comedia,Acción", "El agente más lento del CNI recibe la misión más urgente: recuperar un disco duro antes del lunes.", L::Film, 0, 1, 0, false},
    {"Voces del desierto", "movie", 2017, "7.9", "Documental,Historia", "Un viaje por los oasis del Sáhara escuchando a las mujeres que guardan la memoria oral de sus pueblos.", L::Film, 0, 1, 0, false},
    {"La última función", "movie", 2019, "7.4", "Drama,Música", "La noche en que cierra el cine más antiguo de Valencia, su proyeccionista decide proyectar la película que nunca se estrenó.", L::Film, 0, 1, 0, false},
    {"Noche en el Retiro", "movie", 2023, "6.6", "Suspense,Crimen", "Un guarda nocturno del parque del Retiro encuentra una maleta llena de billetes junto al estanque.", L::Film, 0, 1, 0, false},
    {"Hielo y fuego en Patagonia", "movie", 2020, "8.1", "Documental,Aventura", "Glaciares, volcanes y los últimos baqueanos del sur del mundo, en tres capítulos rodados a lo largo de un año.", L::Film, 0, 3, 0, true},
    {"El guardián del bosque", "movie", 2022, "7.0", "Fantasía,Aventura", "Un leñador cansado acepta proteger un bosque milenario a cambio de un deseo que no sabe formular.", L::Film, 0, 1, 0, false},
    {"Pasos en la escalera", "movie", 2016, "5.9", "Terror", "Cada noche, a las tres y diez, alguien sube la escalera de la casa que una familia acaba de heredar.", L::Film, 0, 1, 0, false},
    {"Los hermanos Quiroga", "movie", 2018, "7.2", "Drama,Familia", "Cinco hermanos distanciados deben ponerse de acuerdo para vender la finca familiar antes de la vendimia.", L::Film, 0, 1, 0, false},
    {"Cuatro bodas y un taco", "movie", 2022, "6.1", "Comedia,Romance", "Un cocinero mexicano en Madrid acepta servir cuatro bodas en un mes para pagar su restaurante.", L::Film, 0, 1, 0, false},
    {"El código Alhambra", "movie", 2024, "7.3", "Suspense,Misterio", "Una criptógrafa descubre un mensaje oculto en los azulejos de la Alhambra que alguien está dispuesto a borrar.", L::Film, 0, 1, 2, false},
    {"Canción de cuna para un robot", "movie", 2023, "7.7", "Ciencia ficción,Drama", "Un robot de cuidados aprende a cantar para la anciana que lo rechaza, y ella aprende a escucharlo.", L::Film, 0, 1, 0, false},
    {"La reina del asfalto", "movie", 2020, "6.4", "Acción", "La mejor conductora de camiones de Europa tiene que cruzar el continente con una carga que no figura en el albarán.", L::Film, 0, 1, 0, false},
    {"Amanecer en Valparaíso", "movie", 2017, "6.9", "Romance,Drama", "Dos desconocidos comparten un ascensor de Valparaíso cada mañana durante un año sin decirse sus nombres.", L::Film, 0, 1, 0, false},
    {"El taller de los sueños", "movie", 2019, "7.1", "Fantasía,Familia", "Un juguetero jubilado abre su taller una última Navidad y los juguetes deciden ayudarlo a salvarlo.", L::Film, 0, 1, 0, false},
    {"Sombras de neón", "movie", 2021, "7.0", "Crimen,Misterio", "Una detective privada de Barcelona investiga la desaparición de un cantante de los ochenta que nadie parece echar de menos.", L::Film, 0, 2, 0, true},
    {"Ritmo de barrio", "movie", 2018, "6.7", "Música,Comedia", "Una banda de cumbia formada por jubilados se cuela en el festival de música más moderno de la ciudad.", L::Film, 0, 1, 0, false},
    {"La expedición Humboldt", "movie", 2015, "7.3", "Historia,Aventura", "La travesía de Alexander von Humboldt y Aimé Bonpland por el Orinoco, contada desde los ojos de su guía.", L::Film, 0, 1, 0, false},
    {"Silencio en la sala 4", "movie", 2022, "6.0", "Suspense,Terror", "Un juicio se suspende cuando el acusado desaparece de una sala cerrada con llave y vigilada por cámaras.", L::Film, 0, 1, 0, false},
    {"Un tal Quijano", "movie", 2016, "6.8", "Comedia,Drama", "Un profesor de literatura jubilado decide recorrer La Mancha en bicicleta convencido de que es un caballero.", L::Film, 0, 1, 0, false},
    {"El vuelo de la garza", "movie", 2023, "7.5", "Drama", "Una ornitóloga vuelve a su isla natal para anillar garzas y reencontrarse con el padre que dejó atrás.", L::Film, 0, 1, 0, false},
    {"Protocolo Titán", "movie", 2024, "6.9", "Ciencia ficción,Acción", "Un equipo de rescate baja a una colonia minera de Titán que dejó de responder hace cuarenta días.", L::Film, 0, 1, 3, false},
    {"Memorias de una cocinera", "movie", 2019, "7.6", "Documental,Familia", "Una cocinera de noventa años repasa su vida a través de las recetas que aprendió en tres continentes.", L::Film, 0, 1, 0, false},
    {"El misterio del tren azul", "movie", 2021, "7.2", "Misterio,Crimen", "Un tren nocturno, un collar robado y doce pasajeros con algo que esconder entre Madrid y Lisboa.", L::Film, 0, 1, 0, false},
    {"Corazones en pausa", "movie", 2020, "6.5", "Romance,Comedia", "Dos cardiólogos rivales tienen que compartir consulta en un pequeño hospital de los Pirineos.", L::Film, 0, 1, 0, false},
    {"Papel mojado", "movie", 2018, "6.9", "Drama,Crimen", "Una imprenta familiar de Bilbao recibe un encargo demasiado bien pagado para ser legal.", L::Film, 0, 1, 0, false},
    {"Los invisibles de Lavapiés", "movie", 2023, "7.0", "Comedia,Drama", "Los repartidores de un barrio de Madrid se organizan para ayudar a una vecina a recuperar su casa.", L::Film, 0, 1, 0, false},
    // Animated films for the whole family
    {"Pipo y la nube perdida", "movie", 2021, "7.0", "Animación,Familia,Aventura", "Pipo, un pastor de nubes muy despistado, pierde la nube más pequeña del rebaño el día antes de la gran lluvia.", L::Film, 0, 1, 0, false},
    {"El dragón que temía al fuego", "movie", 2019, "7.4", "Animación,Fantasía,Familia", "Un dragón joven que no soporta el calor busca en el norte helado la manera de ser él mismo.", L::Film, 0, 1, 2, false},
    {"Los ratones del museo", "movie", 2022, "6.8", "Animación,Comedia,Familia", "Una familia de ratones que vive en el Museo del Prado organiza el robo de un queso pintado en un bodegón.", L::Film, 0, 1, 0, false},
    {"Luna, la astronauta", "movie", 2023, "7.3", "Animación,Ciencia ficción,Familia", "Luna construye un cohete de cartón para visitar a su abuelo, que trabaja en el faro de la Luna.", L::Film, 0, 1, 0, false},
    {"El circo de los colores", "movie", 2018, "6.6", "Animación,Música,Familia", "En un circo donde cada artista es un color, el gris quiere por fin salir a la pista.", L::Film, 0, 1, 0, false},
    {"Tortuga veloz", "movie", 2020, "6.5", "Animación,Comedia", "Una tortuga empeñada en ganar la carrera del bosque entrena con el equipo más raro del mundo.", L::Film, 0, 2, 0, true},
    {"La isla de los juguetes", "movie", 2024, "7.1", "Animación,Aventura", "Los juguetes olvidados en una playa construyen una isla flotante y zarpan en busca de nuevos dueños.", L::Film, 0, 1, 0, false},
    {"Bruno y el bosque encantado", "movie", 2017, "6.9", "Animación,Fantasía", "Bruno, un oso que colecciona sombreros, debe devolver al bosque la canción que le robó el invierno.", L::Film, 0, 1, 0, false},
    {"Robotina", "movie", 2022, "7.2", "Animación,Ciencia ficción,Familia", "Una robot de limpieza sueña con ser bailarina y se apunta a escondidas a la academia de danza del barrio.", L::Film, 0, 1, 0, false},
    {"El gran concurso de pasteles", "movie", 2021, "6.4", "Animación,Comedia,Familia", "Tres hermanas erizo compiten en el concurso de repostería más disparatado del reino.", L::Film, 0, 1, 0, false},
    // Series
    {"Marea alta", "series", 2019, "8.0", "Drama,Suspense", "En un pueblo pesquero de Asturias, la desaparición de una lancha destapa décadas de secretos entre tres familias.", L::EntryPerSeason, 3, 6, 0, true},
    {"Los Montoya", "series", 2018, "7.5", "Drama,Crimen", "La familia Montoya controla el puerto de Algeciras, hasta que la hija menor decide colaborar con la policía.", L::EntryPerSeason, 2, 5, 0, false},
    {"Distrito Norte", "series", 2022, "7.2", "Crimen,Acción", "Una comisaría de barrio con pocos medios y mucha calle se enfrenta a una nueva banda que nadie conoce.", L::EntryPerSeason, 2, 6, 0, false},
    {"La academia de la calle Luna", "series", 2017, "7.0", "Comedia,Drama", "Profesores quemados y alumnos brillantes en la academia de refuerzo más caótica de Zaragoza.", L::EmbeddedSeasons, 3, 5, 0, false},
    {"Estación Polar", "series", 2023, "7.9", "Ciencia ficción,Misterio", "Los nueve científicos de una base antártica despiertan sin recordar los últimos tres meses.", L::SingleSeason, 1, 8, 0, true},
    {"Herederos del viñedo", "series", 2020, "7.1", "Drama,Romance", "Dos bodegas enfrentadas de La Rioja, un testamento inesperado y una vendimia que lo cambiará todo.", L::SingleSeason, 1, 6, 0, false},
    {"El jurado", "series", 2021, "7.7", "Crimen,Suspense", "Doce ciudadanos deben decidir la culpabilidad de un vecino querido, mientras cada uno oculta algo.", L::SingleSeason, 1, 5, 0, true},
    {"Cocina de guerra", "series", 2019, "7.4", "Historia,Drama", "Las cocineras de un hospital de campaña durante la guerra civil, entre racionamientos y amores prohibidos.", L::SingleSeason, 1, 6, 0, false},
    {"Los vecinos del quinto", "series", 2016, "6.9", "Comedia", "La comunidad de vecinos más ruidosa de Madrid se reúne cada semana para no ponerse de acuerdo en nada.", L::EmbeddedSeasons, 2, 6, 0, true},
    {"Refugio 9", "series", 2022, "6.8", "Terror,Suspense", "Un grupo de excursionistas se refugia en un búnker de montaña que no aparece en ningún mapa.", L::SingleSeason, 1, 6, 0, false},
    {"Caminos de sal", "series", 2021, "8.2", "Documental,Aventura", "Un recorrido por las antiguas rutas de la sal, de las salinas de Añana al altiplano boliviano.", L::SingleSeason, 1, 4, 0, true},
    {"Código fuente", "series", 2021, "7.6", "Ciencia ficción,Suspense", "Una programadora descubre que el asistente de voz que diseñó toma decisiones que nadie le ha pedido.", L::EntryPerSeason, 2, 6, 0, true},
    {"Las crónicas de Aldara", "series", 2023, "7.3", "Fantasía,Aventura", "La heredera de un reino sin magia parte en busca del último mago para salvar a su pueblo del invierno eterno.", L::SingleSeason, 1, 8, 0, false},
    {"Verano en Cádiz", "series", 2024, "6.7", "Romance,Comedia", "Un verano, un chiringuito y cinco amigos que se juraron no enamorarse entre ellos.", L::SingleSeason, 1, 6, 0, false},
    // Animated series for children
    {"Las aventuras de Kiko", "series", 2020, "7.0", "Animación,Familia,Comedia", "Kiko, un loro que no sabe volar, recorre la selva a pie con sus amigos resolviendo problemas.", L::EntryPerSeason, 2, 8, 0, true},
    {"Mundo Burbuja", "series", 2021, "6.6", "Animación,Familia", "En el fondo del mar, las burbujas tienen vida propia y cada episodio enseñan algo nuevo.", L::SingleSeason, 1, 10, 0, false},
    {"Los Pequeños Exploradores", "series", 2022, "6.9", "Animación,Aventura", "Cuatro amigos y su perra Canela exploran cada rincón de su ciudad como si fuera una selva.", L::SingleSeason, 1, 8, 0, false},
    {"Patrulla Galáctica Junior", "series", 2019, "7.1", "Animación,Ciencia ficción", "Los cadetes más jóvenes de la patrulla galáctica cuidan de los planetas más pequeños del universo.", L::EmbeddedSeasons, 2, 6, 0, false},
    // Anime
    {"Kaze no Michi: El sendero del viento", "anime", 2018, "8.4", "Animación,Aventura,Fantasía", "Sora, una mensajera que viaja con el viento, recorre un archipiélago en guerra entregando cartas que pueden cambiarlo todo.", L::EntryPerSeason, 3, 6, 0, true},
    {"Espada de Medianoche", "anime", 2021, "8.0", "Animación,Acción,Fantasía", "Un herrero sin talento forja por accidente una espada que solo despierta a medianoche.", L::EntryPerSeason, 2, 6, 0, false},
    {"Club de Astronomía Hoshizora", "anime", 2020, "7.6", "Animación,Comedia,Romance", "Cinco estudiantes mantienen vivo el club de astronomía de su instituto a base de noches en vela.", L::SingleSeason, 1, 8, 0, false},
    {"Mecha Génesis", "anime", 2019, "7.8", "Animación,Ciencia ficción,Acción", "Pilotos adolescentes y robots gigantes defienden la última ciudad flotante de la Tierra.", L::EntryPerSeason, 2, 6, 0, true},
    {"El chef de las cinco lunas", "anime", 2022, "7.3", "Animación,Comedia", "Un cocinero viaja entre cinco lunas buscando los ingredientes de la receta de su madre.", L::SingleSeason, 1, 6, 0, false},
    {"Guardianes del templo Sakura", "anime", 2017, "7.5", "Animación,Fantasía,Acción", "Cuatro aprendices protegen un templo cuyo cerezo florece solo cuando el mundo está en peligro.", L::EmbeddedSeasons, 2, 6, 0, false},
    {"Ciudad Píxel", "anime", 2023, "7.9", "Animación,Ciencia ficción,Misterio", "En una ciudad que se reconstruye cada noche, una chica descubre un barrio que no se borra.", L::SingleSeason, 1, 6, 0, true},
    {"La tienda de té de Akari", "anime", 2021, "7.4", "Animación,Drama,Romance", "Akari hereda la tienda de té de su abuela y, con ella, a los clientes más peculiares de Kioto.", L::SingleSeason, 1, 8, 0, false},
    {"Detective Kurogane", "anime", 2020, "7.7", "Animación,Misterio,Crimen", "Un detective con un brazo mecánico resuelve los casos que la policía de Osaka prefiere olvidar.", L::SingleSeason, 1, 6, 0, false},
    {"Ritmo Estelar", "anime", 2022, "7.0", "Animación,Música,Comedia", "Un grupo de ídolos que nadie conoce tiene un año para llenar el estadio más grande de Tokio.", L::SingleSeason, 1, 6, 0, false},
    {"El último samurái de Neo-Kioto", "anime", 2024, "7.6", "Animación,Acción,Historia", "En un Kioto futurista, el último samurái protege las tradiciones de una ciudad que ya no las recuerda.", L::SingleSeason, 1, 6, 0, false},
    {"Alas de papel", "anime", 2019, "8.1", "Animación,Drama,Fantasía", "Una niña que dobla grullas de papel descubre que cada una puede volar durante un día.", L::SingleSeason, 1, 6, 0, false},
    // More anime, appended so that every earlier entry keeps its place: enough for a second
    // page of 24, with the two seasons of "La isla errante" falling on either side of it.
    {"Brisa de verano en Onomichi", "anime", 2016, "6.9", "Animación,Drama,Romance", "Un verano en un pueblo de cuestas y gatos, donde dos estudiantes reparan juntos una vieja bicicleta.", L::SingleSeason, 1, 6, 0, false},
    {"Cocina de zorros", "anime", 2021, "6.8", "Animación,Comedia,Fantasía", "Un zorro que se disfraza de cocinero abre un puesto de ramen en una estación de montaña.", L::SingleSeason, 1, 6, 0, false},
    {"Escuadrón Tanuki", "anime", 2018, "6.6", "Animación,Acción,Comedia", "Cinco tanukis con poderes de transformación defienden su bosque de un parque de atracciones.", L::SingleSeason, 1, 6, 0, false},
    {"Linterna de medianoche", "anime", 2022, "7.0", "Animación,Misterio,Fantasía", "Una farolera descubre que las luces que enciende cada noche guían a los espíritus perdidos.", L::SingleSeason, 1, 6, 0, false},
    {"Piloto de cometas", "anime", 2020, "6.7", "Animación,Aventura", "Un chico que construye cometas gigantes sueña con cruzar el estrecho volando.", L::SingleSeason, 1, 6, 0, false},
    {"La biblioteca flotante", "anime", 2023, "7.1", "Animación,Fantasía,Familia", "Una biblioteca que viaja sobre las nubes presta libros a cambio de un recuerdo.", L::SingleSeason, 1, 6, 0, false},
    {"Goles de arena", "anime", 2019, "6.5", "Animación,Comedia,Drama", "El peor equipo de fútbol playa de Okinawa se propone llegar al campeonato nacional.", L::SingleSeason, 1, 6, 0, false},
    {"La isla errante", "anime", 2017, "7.2", "Animación,Aventura,Misterio", "Una guardiana de luces recorre un archipiélago que cambia de sitio cada noche en busca de su hogar.", L::EntryPerSeason, 2, 6, 0, false},
    {"Mensajeros del bambú", "anime", 2024, "6.8", "Animación,Aventura,Historia", "Dos hermanos recorren el Japón antiguo entregando mensajes escritos en cañas de bambú.", L::SingleSeason, 1, 6, 0, false},
};

// Refers to seeds by title, in ranking order. Each text must match a title in the table letter for
// letter, accents included, and the compiler does not check this, so renaming a seed means
// changing it here and in the list below as well. Use the full title: "Marea alta" is a series,
// while "Marea roja" is a different seed, a film. The array size is fixed at ten: an eleventh
// title fails to compile, but removing one without lowering the number leaves a null pointer at
// the end. The list mixes four films, four series and two anime.
constexpr std::array<const char *, 10> kTopTen = {
    "Marea alta", "Órbita cero", "Kaze no Michi: El sendero del viento", "El jurado",
    "El dragón que temía al fuego", "El código Alhambra", "Estación Polar", "Mecha Génesis",
    "Los años del río", "Las aventuras de Kiko"};

// Follows the same rules as the list above: exact titles, and a size that must change along with
// the contents. It is kept separately because the two overlap only in part: four of these titles
// are also in the top ten, while "El eco de Marte" and "Luna, la astronauta" appear only here. All
// three types are present, and two titles, "Las aventuras de Kiko" and "Luna, la astronauta",
// carry the genre "Familia".
constexpr std::array<const char *, 6> kHero = {
    "Órbita cero", "Marea alta", "Kaze no Michi: El sendero del viento", "El eco de Marte",
    "Las aventuras de Kiko", "Luna, la astronauta"};
// clang-format on
} // namespace

// The span takes its length from the array, so a new row needs no count to be updated. A row has
// to agree with itself. Its type must be "movie", "series" or "anime", the only ones
// CatalogueRoutes accepts. Genres form one string split by commas with no space after them, as in
// "Ciencia ficción,Suspense", where the inner space belongs to the name. The number after the
// layout is the season count: 0 for Film, 1 for SingleSeason, and 2 or 3 in the rows with
// EntryPerSeason or EmbeddedSeasons.
std::span<const DemoSeed> DemoCatalogueData::seeds() {
    return kSeeds;
}
// The span keeps the order of the array, which is the ranking itself. It yields plain C strings,
// so compare them as std::string or std::string_view; == on two pointers would compare addresses
// and not text.
std::span<const char *const> DemoCatalogueData::topTen() {
    return kTopTen;
}
// Like the other two views, this one stays valid for the whole run, because it points to static
// data. A caller may keep it, but cannot change the titles through it.
std::span<const char *const> DemoCatalogueData::hero() {
    return kHero;
}

} // namespace zentu::devserver
